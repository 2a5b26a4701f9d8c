#include "app/frame_pacer.h"

#include "base/frame_rhythm.h"

#include <QQuickWindow>
#include <QScreen>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lb {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

constexpr double kUsualRefreshRate = 60;

nanoseconds intervalOf(const QScreen* screen) {
    const double rate = screen && screen->refreshRate() >= 20 ? screen->refreshRate() : kUsualRefreshRate;
    return nanoseconds(static_cast<long long>(1e9 / rate));
}

} // namespace

// Real time on purpose throughout: this is about the display, which no test clock drives.
struct FramePacer::Beat {
    Beat(nanoseconds interval, bool setsRhythm) : interval(interval), setsRhythm(setsRhythm) {}

    /// On the UI thread, just before it asks for its scene to be taken over and waits for that.
    void beforeHandOver() {
        {
            const std::lock_guard lock(mutex);
            sceneWaiting = true;
            // The window whose frames the scan's slices follow is the one that draws the rehearsal's turns.
            if (setsRhythm && FrameRhythm::takeLongFrameAhead())
                longSceneWaiting = true;
        }
        sceneOffered.notify_one();
    }

    /// On the UI thread, before the hand-over that shows a newly exposed window.
    void beforeExposedHandOver() {
        const std::lock_guard lock(mutex);
        exposing = true;
    }

    /// On the thread that draws, while the UI thread still waits.
    void afterHandOver() {
        const std::lock_guard lock(mutex);
        sceneWaiting = false;
        uiWaitsForTheSwap = std::exchange(exposing, false);
        drawAtOnce = std::exchange(longSceneWaiting, false);
    }

    /// On the thread that draws, with the scene taken over, before any of it is drawn.
    void beforeDrawing() {
        // Only a hand-over can have ended the wait after the last frame early; the frame keeps the interval,
        // unless it is a long one: the next frame follows it at once in any case.
        if (!std::exchange(drawAtOnce, false))
            std::this_thread::sleep_until(nextFrameDue);
        frameBegan = steady_clock::now();
    }

    /// On the thread that draws, once a frame has gone to the display and whatever watches its swap has
    /// seen it.
    void afterFrame() {
        const nanoseconds frameInterval = interval.load();
        nextFrameDue = std::max(steady_clock::now(), frameBegan + frameInterval);
        // The scan's slices end before this, so that a scene they changed is handed over in time for it.
        if (setsRhythm)
            FrameRhythm::noteFrameReady(nextFrameDue, frameInterval);
        // Qt holds the UI thread for a newly exposed window's frame until this point: its wait would be ours.
        if (std::exchange(uiWaitsForTheSwap, false))
            return;
        // Waiting here, rather than before the next frame is drawn, is what lets a scene be taken at once:
        // the thread that draws takes a hand-over only between two frames.
        std::unique_lock lock(mutex);
        sceneOffered.wait_until(lock, nextFrameDue, [this] { return sceneWaiting; });
    }

    std::atomic<nanoseconds> interval;
    const bool setsRhythm;

    std::mutex mutex;
    std::condition_variable sceneOffered;
    /// From the UI thread's asking until the thread that draws has taken its scene.
    bool sceneWaiting = false;
    /// From a window's exposure until the thread that draws has taken the scene that shows it.
    bool exposing = false;
    /// From the hand-over of a scene told to hold the thread that draws for long until it is taken.
    bool longSceneWaiting = false;

    // The thread that draws alone uses these.
    steady_clock::time_point frameBegan;
    steady_clock::time_point nextFrameDue;
    bool uiWaitsForTheSwap = false;
    bool drawAtOnce = false;
};

FramePacer::FramePacer(QQuickWindow& window, Rhythm rhythm)
    : beat(std::make_shared<Beat>(intervalOf(window.screen()), rhythm == Rhythm::Sets)) {
    connect(&window, &QWindow::screenChanged, this, &FramePacer::useScreen);
    // Direct, each on the thread that emits it: the UI thread emits the first just before it hands its
    // scene over, the thread that draws the others.
    using Step = void (Beat::*)();
    for (const auto& [signal, step] : {
             std::pair<void (QQuickWindow::*)(), Step>{&QQuickWindow::afterAnimating, &Beat::beforeHandOver},
             {&QQuickWindow::afterSynchronizing, &Beat::afterHandOver},
             {&QQuickWindow::beforeRendering, &Beat::beforeDrawing},
             {&QQuickWindow::afterFrameEnd, &Beat::afterFrame},
         })
        connect(
            &window, signal, this, [beat = beat, step] { (*beat.*step)(); }, Qt::DirectConnection);
    window.installEventFilter(this);
}

bool FramePacer::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the window handles it, and so before its hand-over.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
        beat->beforeExposedHandOver();
    return false;
}

std::chrono::nanoseconds FramePacer::interval() const {
    return beat->interval.load();
}

void FramePacer::useScreen(QScreen* screen) {
    beat->interval = intervalOf(screen);
}

} // namespace lb
