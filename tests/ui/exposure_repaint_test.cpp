#include "app/exposure_repaint.h"

#include "support/test_support.h"

#include <QQuickWindow>
#include <QTest>

namespace lb::test {
namespace {

/// What reaches a window after the repaint's filter: each exposure of a shown window is one that Qt holds
/// the UI thread for until its frame is swapped.
struct ExposureCount : QObject {
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Expose && window->isExposed())
            sizes.push_back(window->size());
        return false;
    }

    QQuickWindow* window = nullptr;
    std::vector<QSize> sizes;
};

TEST(ExposureRepaint, AWindowShownIsExposedOnceAtEachSizeAndRepaintedInBetween) {
    QQuickWindow window;
    window.resize(200, 200);
    ExposureCount exposures;
    exposures.window = &window;
    // Installed first, so that it sees what the repaint's filter lets through.
    window.installEventFilter(&exposures);
    const ExposureRepaint repaint(window);
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++frames; });

    // The display sends an exposure of its own after it maps the window, which Qt passes on as a second
    // exposure of a window that it already shows.
    window.show();
    ASSERT_TRUE(waitUntil([&] { return frames >= 2; }, 10s))
        << "The repeated exposure draws a frame of its own";
    QTest::qWait(300);
    EXPECT_EQ(exposures.sizes, std::vector<QSize>{QSize(200, 200)});

    // A window of another size is shown at once at that size, as before.
    window.resize(300, 240);
    ASSERT_TRUE(waitUntil([&] { return exposures.sizes.size() >= 2; }, 10s));
    QTest::qWait(300);
    EXPECT_EQ(exposures.sizes, (std::vector<QSize>{QSize(200, 200), QSize(300, 240)}));
    window.hide();
}

} // namespace
} // namespace lb::test
