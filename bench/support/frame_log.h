#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <mutex>
#include <vector>

class QQuickWindow;

namespace lb::bench {

/// The moments at which a window's frames reached the display, in milliseconds since this log began,
/// and the processor time of the whole process over the same span.
class FrameLog {
public:
    explicit FrameLog(QQuickWindow& window);

    /// Forgets the frames so far, and starts the time and the processor count afresh.
    void restart();

    [[nodiscard]] std::vector<double> frames() const;
    [[nodiscard]] double elapsed() const { return static_cast<double>(sinceStart.nsecsElapsed()) / 1e6; }
    /// Of all the threads, the renderer's included, since the last restart.
    [[nodiscard]] double processorMilliseconds() const;

    /// The longest wait for a frame within `span` milliseconds of the restart, counting from the restart.
    [[nodiscard]] double longestWaitWithin(double span) const;

private:
    QObject watching;
    QElapsedTimer sinceStart;
    double processorAtStart = 0;
    mutable std::mutex guard;
    std::vector<double> swapped;
};

} // namespace lb::bench
