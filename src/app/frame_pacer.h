#pragma once

#include <QObject>

#include <atomic>
#include <chrono>

class QQuickWindow;
class QScreen;

namespace lb {

/// Keeps a window from drawing faster than its display shows frames.
/// A display that waits for the vertical blank at each swap paces the drawing by itself. One that does
/// not, such as a virtual display or a software renderer, would let every animation draw as fast as
/// the processor allows: several cores spent on frames nobody sees.
class FramePacer : public QObject {
    Q_OBJECT

public:
    explicit FramePacer(QQuickWindow& window);

    /// The shortest time between two frames, from the display's refresh rate.
    [[nodiscard]] std::chrono::nanoseconds interval() const { return frameInterval.load(); }

private:
    void useScreen(QScreen* screen);
    /// Runs on the thread that draws, right after a frame went to the display.
    void afterSwap();

    std::atomic<std::chrono::nanoseconds> frameInterval;
    std::chrono::steady_clock::time_point lastSwap;
};

} // namespace lb
