#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <mutex>
#include <vector>

class QQuickWindow;

namespace lb::bench {

/// The moments at which a window's frames reached the display, in milliseconds since this log began,
/// and the processor time of the whole process over the same span.
class FrameLog : public QObject {
public:
    explicit FrameLog(QQuickWindow& window);

    /// Forgets the frames so far, and starts the time and the processor count afresh.
    void restart();

    [[nodiscard]] std::vector<double> frames() const;
    [[nodiscard]] double elapsed() const { return static_cast<double>(sinceStart.nsecsElapsed()) / 1e6; }
    /// Of all the threads, the renderer's included, since the last restart.
    [[nodiscard]] double processorMilliseconds() const;

    /// The longest wait for a frame within `span` milliseconds of the restart. A wait begins once a frame
    /// is due: at the restart, at the previous frame, or when the window asks for a frame after a rest, so
    /// that a pause in which nothing moves is no wait.
    [[nodiscard]] double longestFrameWithin(double span) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject watching;
    QElapsedTimer sinceStart;
    double processorAtStart = 0;
    mutable std::mutex guard;
    std::vector<double> swapped;
    // When each frame's scene was handed to the renderer, and when the window was asked for a frame.
    std::vector<double> synchronized;
    std::vector<double> requested;
};

} // namespace lb::bench
