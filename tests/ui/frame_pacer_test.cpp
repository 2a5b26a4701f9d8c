#include "app/frame_pacer.h"

#include "base/frame_rhythm.h"
#include "support/test_support.h"
#include "ui/widgets/turning_item.h"

#include <QQuickWindow>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>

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

    /// On the thread that draws: as its drawing begins, after any wait for its turn; as it is swapped; and
    /// as the thread goes on after it, once the pacer's wait after the frame is over.
    struct Frame {
        steady_clock::time_point drawn;
        std::optional<steady_clock::time_point> swapped;
        std::optional<steady_clock::time_point> resumed;
    };
    std::mutex mutex;
    std::vector<Frame> frames;
    Moments asked;
    Moments taken;
    QThread* drawingThread = nullptr;
    const QObject recording;
    const auto noteIn = [&mutex](Moments& moments) {
        return [&mutex, &moments] {
            const std::lock_guard lock(mutex);
            moments.push_back(steady_clock::now());
        };
    };
    // Connected after the pacer's own, so that each moment comes after the pacer's wait at that step.
    QObject::connect(
        &window, &QQuickWindow::beforeRendering, &recording,
        [&] {
            const std::lock_guard lock(mutex);
            frames.push_back({.drawn = steady_clock::now()});
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::afterFrameEnd, &recording,
        [&] {
            const std::lock_guard lock(mutex);
            if (!frames.empty() && frames.back().swapped && !frames.back().resumed)
                frames.back().resumed = steady_clock::now();
        },
        Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterAnimating, &recording, noteIn(asked), Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &recording, noteIn(taken),
                     Qt::DirectConnection);
    // Every other frame, the UI thread changes its scene as soon as it hears of the swap: the thread
    // that draws is then waiting for the next frame's turn.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &recording,
        [&] {
            int swaps = 0;
            {
                const std::lock_guard lock(mutex);
                drawingThread = QThread::currentThread();
                if (!frames.empty())
                    frames.back().swapped = steady_clock::now();
                swaps = static_cast<int>(frames.size());
            }
            if (swaps % 2 == 0)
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
    // A frame's moment is taken after the pacer's wait for its turn, and a loaded machine may set the thread
    // aside in between, which shortens the gap after it by as much as it lengthens the one before. A pacer
    // that lets the frame after a hand-over follow at once shortens every other gap, one that keeps no
    // interval all of them.
    ASSERT_GE(frames.size(), 31U);
    int early = 0;
    for (size_t frame = 1; frame < frames.size(); ++frame)
        if (millisecondsBetween(frames[frame - 1].drawn, frames[frame].drawn) < interval() - 0.5)
            ++early;
    EXPECT_LE(early, static_cast<int>(frames.size() / 10)) << "of " << frames.size() << " frames came early";

    // What the pacer does at a hand-over is end its wait after the frame before, since Qt takes a scene only
    // between two frames. Whether the scene is then in the next frame is the scheduler's: a UI thread that
    // is set aside between its asking and its posting of the scene, as a loaded machine does to many of
    // them, finds the thread that draws already at the next frame's turn, which its scene then waits out
    // as long as a pacer that kept waiting would hold it: the time from asking to taking cannot tell the
    // two apart, the end of the wait can. Counted are the hand-overs asked while the thread waited, early
    // enough in the interval to tell an end at the asking from one at the interval's end.
    const auto beat = pacer.interval();
    int offered = 0;
    int heldToTheEnd = 0;
    for (const steady_clock::time_point handOver : asked) {
        // The frame after whose swap it was asked.
        const auto after = std::ranges::find_if(frames | std::views::reverse, [&](const Frame& frame) {
            return frame.swapped && *frame.swapped <= handOver;
        });
        if (after == frames.rend() || !after->resumed || handOver > after->drawn + beat - beat / 4)
            continue;
        ++offered;
        if (*after->resumed >= after->drawn + beat - 1ms)
            ++heldToTheEnd;
    }
    ASSERT_GE(offered, 10);
    // A loaded machine wakes the thread that draws late now and then; a wait that a hand-over does not end
    // holds every one to the end.
    EXPECT_LE(heldToTheEnd, offered / 4) << "of " << offered << " hand-overs asked during the wait";
}

TEST_F(PacedWindow, ALongSceneIsDrawnAsSoonAsItIsTakenAndTheOthersKeepTheInterval) {
    // A drawing turn's scene, which holds the thread that draws for long, and plain ones, each handed over
    // just after a swap, while the thread that draws waits for the next frame's turn.
    enum class Scene { Plain, Long };
    auto* moved = new QQuickItem(window.contentItem());
    std::atomic<Scene> posted = Scene::Plain;
    std::mutex mutex;
    std::optional<Scene> taken;
    steady_clock::time_point lastDrawn;
    std::map<Scene, std::vector<double>> sinceFrameBefore;
    int swaps = 0;
    const QObject recording;
    // Each step on the thread that draws, under the lock.
    const auto onDrawingThread = [&](auto signal, auto step) {
        QObject::connect(
            &window, signal, &recording,
            [&mutex, step] {
                const std::lock_guard lock(mutex);
                step();
            },
            Qt::DirectConnection);
    };
    onDrawingThread(&QQuickWindow::afterSynchronizing, [&] { taken = posted.load(); });
    // After the pacer's own, so that the moment comes after any wait for the frame's turn.
    onDrawingThread(&QQuickWindow::beforeRendering, [&] {
        const auto now = steady_clock::now();
        if (taken && lastDrawn != steady_clock::time_point())
            sinceFrameBefore[*taken].push_back(millisecondsBetween(lastDrawn, now));
        taken.reset();
        lastDrawn = now;
    });
    onDrawingThread(&QQuickWindow::frameSwapped, [&] {
        if (++swaps % 2 == 0)
            QMetaObject::invokeMethod(moved, [&, swap = swaps] {
                const Scene scene = swap % 4 == 0 ? Scene::Long : Scene::Plain;
                if (scene == Scene::Long)
                    FrameRhythm::noteLongFrameAhead();
                posted = scene;
                moved->setX(moved->x() + 1);
            });
    });
    window.show();
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::lock_guard lock(mutex);
            return sinceFrameBefore[Scene::Long].size() >= 9 && sinceFrameBefore[Scene::Plain].size() >= 9;
        },
        10s));
    window.hide();

    // The long scene's frame begins once the frame before is drawn, the plain one's an interval after the
    // frame before began. A scene posted late is taken at the next turn, an interval on, and the medians
    // are the rule.
    const std::lock_guard lock(mutex);
    for (auto& [scene, gaps] : sinceFrameBefore)
        std::ranges::nth_element(gaps, gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2));
    const auto median = [&](Scene scene) {
        return sinceFrameBefore[scene][sinceFrameBefore[scene].size() / 2];
    };
    EXPECT_LT(median(Scene::Long), interval() / 2);
    EXPECT_GE(median(Scene::Plain), interval() - 0.5);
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
