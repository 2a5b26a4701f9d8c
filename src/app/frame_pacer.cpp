#include "app/frame_pacer.h"

#include "base/frame_rhythm.h"

#include <QQuickWindow>
#include <QScreen>

#include <thread>

namespace lb {
namespace {

constexpr double kUsualRefreshRate = 60;

std::chrono::nanoseconds intervalOf(const QScreen* screen) {
    const double rate = screen && screen->refreshRate() >= 20 ? screen->refreshRate() : kUsualRefreshRate;
    return std::chrono::nanoseconds(static_cast<long long>(1e9 / rate));
}

} // namespace

FramePacer::FramePacer(QQuickWindow& window) : frameInterval(intervalOf(window.screen())) {
    connect(&window, &QWindow::screenChanged, this, &FramePacer::useScreen);
    // Direct: the signal comes from the render thread, which is the one to hold back.
    connect(&window, &QQuickWindow::frameSwapped, this, &FramePacer::afterSwap, Qt::DirectConnection);
}

void FramePacer::useScreen(QScreen* screen) {
    frameInterval = intervalOf(screen);
}

void FramePacer::afterSwap() {
    // Real time on purpose: this is about the display, which no test clock drives.
    const auto now = std::chrono::steady_clock::now();
    const auto early = frameInterval.load() - (now - lastSwap);
    if (early > std::chrono::nanoseconds::zero())
        std::this_thread::sleep_for(early);
    lastSwap = std::chrono::steady_clock::now();
    // From here the next frame can be taken over, so this is the beat that the UI thread's work keeps to.
    FrameRhythm::noteFrameReady(lastSwap, frameInterval.load());
}

} // namespace lb
