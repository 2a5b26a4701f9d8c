#include "app/frame_pacer.h"

#include "support/test_support.h"
#include "ui/widgets/turning_item.h"

#include <QQuickWindow>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace lb::test {
namespace {

using std::chrono::duration;
using std::chrono::steady_clock;
using Moments = std::vector<steady_clock::time_point>;

double millisecondsBetween(steady_clock::time_point from, steady_clock::time_point to) {
    return duration<double, std::milli>(to - from).count();
}

/// A small window whose spinner draws as often as the pacer lets it.
class PacedWindow : public testing::Test {
protected:
    PacedWindow() {
        window.resize(200, 200);
        spinner->setSize({100, 100});
        spinner->setProperty("running", true);
    }

    [[nodiscard]] double interval() const { return duration<double, std::milli>(pacer.interval()).count(); }

    QQuickWindow window;
    const FramePacer pacer{window};
    TurningItem* const spinner = new TurningItem(window.contentItem());
};

TEST_F(PacedWindow, FramesKeepTheDisplaysIntervalAndTheUiThreadNeverWaitsItOut) {
    // Something that moves on the UI thread now and then, which it must hand over.
    auto* moved = new QQuickItem(window.contentItem());

    std::mutex mutex;
    Moments drawn;
    Moments asked;
    Moments taken;
    QThread* drawingThread = nullptr;
    int swaps = 0;
    const QObject recording;
    const auto noteIn = [&mutex](Moments& moments) {
        return [&mutex, &moments] {
            const std::lock_guard lock(mutex);
            moments.push_back(steady_clock::now());
        };
    };
    // Connected after the pacer's own, so that a frame counts from the end of any wait for its turn.
    QObject::connect(&window, &QQuickWindow::beforeRendering, &recording, noteIn(drawn),
                     Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterAnimating, &recording, noteIn(asked), Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &recording, noteIn(taken),
                     Qt::DirectConnection);
    // Every other frame, the UI thread changes its scene as soon as it hears of the swap: the thread
    // that draws is then waiting for the next frame's turn.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &recording,
        [&] {
            {
                const std::lock_guard lock(mutex);
                drawingThread = QThread::currentThread();
            }
            if (++swaps % 2 == 0)
                QMetaObject::invokeMethod(moved, [moved] { moved->setX(moved->x() + 1); });
        },
        Qt::DirectConnection);

    window.show();
    ASSERT_TRUE(waitUntil([&] { return moved->x() >= 30; }, 10s));
    spinner->setProperty("running", false);
    moved->setX(0);
    ASSERT_TRUE(waitUntil([&] {
        const std::lock_guard lock(mutex);
        return asked.size() == taken.size();
    }));
    window.hide();

    const std::lock_guard lock(mutex);
    ASSERT_NE(drawingThread, QThread::currentThread())
        << "The pacer is for a window drawn on a thread of its own";
    std::vector<double> gaps;
    for (size_t frame = 1; frame < drawn.size(); ++frame)
        gaps.push_back(millisecondsBetween(drawn[frame - 1], drawn[frame]));
    ASSERT_GE(gaps.size(), 30U);
    EXPECT_GE(std::ranges::min(gaps), interval() - 0.5);

    ASSERT_EQ(asked.size(), taken.size());
    std::vector<double> waits;
    for (size_t handOver = 0; handOver < asked.size(); ++handOver)
        waits.push_back(millisecondsBetween(asked[handOver], taken[handOver]));
    ASSERT_GE(waits.size(), 15U);
    // Waiting out the rest of the interval would hold most hand-overs for more than half of it; a busy
    // machine delays a hand-over by a few milliseconds at most, which a quarter of the interval is too
    // close to.
    std::ranges::nth_element(waits, waits.begin() + static_cast<long>(waits.size() / 2));
    EXPECT_LT(waits[waits.size() / 2], interval() / 2);
}

TEST_F(PacedWindow, AnExposedWindowIsNotHeldForTheWaitAfterItsFrame) {
    // Qt holds the UI thread while it handles an exposure until the frame that shows the window is swapped.
    std::mutex mutex;
    steady_clock::time_point drawn;
    std::vector<double> heldAfterDrawing;
    int swaps = 0;
    const QObject recording;
    QObject::connect(
        &window, &QQuickWindow::afterRendering, &recording,
        [&] {
            const std::lock_guard lock(mutex);
            drawn = steady_clock::now();
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &recording,
        [&] {
            if (++swaps % 4 == 0)
                QMetaObject::invokeMethod(&window, [&] {
                    QExposeEvent exposure(QRect({}, window.size()));
                    QCoreApplication::sendEvent(&window, &exposure);
                    const std::lock_guard lock(mutex);
                    heldAfterDrawing.push_back(millisecondsBetween(drawn, steady_clock::now()));
                });
        },
        Qt::DirectConnection);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return heldAfterDrawing.size() >= 7; }, 10s));
    window.hide();

    // After its frame is drawn, the swap; waiting out the interval after the frame would hold it for most of
    // an interval more.
    std::ranges::nth_element(heldAfterDrawing, heldAfterDrawing.begin() + 3);
    EXPECT_LT(heldAfterDrawing[3], interval() / 2);
}

} // namespace
} // namespace lb::test
