/*
 * Decides when the window has stopped changing, takes its picture, and arranges pictures into
 * sheets. Stillness is judged in two ways: `settledPicture` compares grabbed images, while
 * `waitUntilStill` follows counters that the drawing thread updates through direct connections.
 * `review` changes the window's size and palette for its sheets and puts both back at the end.
 */
#include "support/journey/journey.h"

#include "ui/themes/theme.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QQuickWindow>

#include <atomic>
#include <memory>

namespace lb::test {
namespace {

constexpr QSize kWide{1280, 720};
constexpr QSize kSmall{640, 480};
constexpr QSize kFullHd{1920, 1080};
constexpr QSize kHandheld{1280, 800};
constexpr int kGap = 8;

void save(const QImage& picture, const QString& name) {
    QDir().mkpath(buildPath("screenshots"));
    EXPECT_TRUE(picture.save(buildPath("screenshots/" + name + ".png")));
}

} // namespace

// Grabs the window every 200 ms until two pictures in a row are equal. The first is compared with
// a null image, so at least two are normally taken; after 2 seconds the latest is returned as it
// is.
QImage Journey::settledPicture() {
    // Something that moves for ever is caught wherever it is when the time is up.
    QImage picture;
    for (const QDeadlineTimer limit(2s); !limit.hasExpired();) {
        const QDeadlineTimer interval(200ms);
        (void)waitUntil([&] { return interval.hasExpired(); });
        if (const QImage before = std::exchange(picture, window().grabWindow()); before == picture)
            break;
    }
    return picture;
}

Journey::FramesDrawn Journey::framesWithin(Milliseconds span) {
    // Counted on the thread that draws, which may outlive the connections by a frame.
    const auto swapped = std::make_shared<std::atomic<int>>(0);
    const auto synchronized = std::make_shared<std::atomic<int>>(0);
    // The context of both connections: its end at return disconnects them. The counters are shared
    // with the lambdas, so a call still running then has something valid to count in.
    const QObject counting;
    QObject::connect(
        &window(), &QQuickWindow::frameSwapped, &counting, [swapped] { ++*swapped; }, Qt::DirectConnection);
    QObject::connect(
        &window(), &QQuickWindow::afterSynchronizing, &counting, [synchronized] { ++*synchronized; },
        Qt::DirectConnection);
    const QDeadlineTimer end(span);
    (void)waitUntil([&] { return end.hasExpired(); });
    return {swapped->load(), synchronized->load()};
}

struct Journey::FramesBegun {
    // Written on the drawing thread and read by the waiting one, hence atomic.
    std::atomic<int> begun = 0;
    std::atomic<bool> drawing = false;
};

void Journey::watchFrames() {
    // Before the window's first frame, so that each frame's end follows its beginning.
    framesBegun = std::make_shared<FramesBegun>();
    QObject::connect(
        &window(), &QQuickWindow::beforeFrameBegin, &window(),
        [frames = framesBegun] {
            ++frames->begun;
            frames->drawing = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &window(), &QQuickWindow::afterFrameEnd, &window(),
        [frames = framesBegun] { frames->drawing = false; }, Qt::DirectConnection);
}

bool Journey::waitUntilStill(Milliseconds span, Milliseconds limit) {
    return waitUntil(
        [&] {
            const int before = framesBegun->begun;
            const QDeadlineTimer end(span);
            (void)waitUntil([&] { return end.hasExpired(); });
            // Both parts are needed. If the count stays at 12 for the whole span but frame 12 is
            // still being drawn, the window is not at rest, and another span is tried.
            return framesBegun->begun == before && !framesBegun->drawing;
        },
        limit);
}

QImage Journey::screenshot(const QString& name) {
    const QImage picture = settledPicture();
    save(picture, name);
    return picture;
}

QImage Journey::sheet(QSize left, QSize right) {
    // Room for two rows of the taller size: 1280x720 beside 640x480 gives 1928x1448, with the
    // light row starting at y = 728.
    QImage sheet(left.width() + kGap + right.width(), 2 * left.height() + kGap, QImage::Format_RGB32);
    sheet.fill(Qt::gray);
    QPainter painter(&sheet);
    for (const auto& [windowSize, x] : {std::pair{left, 0}, {right, left.width() + kGap}}) {
        // Resized once per column, as both palettes are drawn at the same size.
        resize(windowSize);
        for (const auto& [id, y] : {std::pair{"lbdark", 0}, {"lblight", left.height() + kGap}}) {
            Theme::instance().setPalette(AppPalettes::getPaletteDataByName(id), false);
            painter.drawImage(x, y, settledPicture());
        }
    }
    return sheet;
}

void Journey::review(const QString& name) {
    const QSize size = window().size();
    if (const QString wanted = qEnvironmentVariable("LANTERNBAY_SCREENSHOTS"); wanted.isEmpty()) {
        // Together with the resize back at the end, this lays the screen out at both sizes
        // whichever of the two it had; the small size is otherwise the one tried.
        resize(size == kSmall ? kWide : kSmall);
    } else {
        const Palette& palette = Theme::instance().palette();
        save(sheet(kWide, kSmall), name);
        if (wanted == "all")
            save(sheet(kFullHd, kHandheld), name + ".large");
        Theme::instance().setPalette(palette, false);
    }
    resize(size);
}

} // namespace lb::test
