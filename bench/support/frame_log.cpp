#include "bench/support/frame_log.h"

#include <QQuickWindow>

#include <ctime>

namespace lb::bench {
namespace {

double processMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

} // namespace

FrameLog::FrameLog(QQuickWindow& window) {
    restart();
    // From the render thread, which may draw while the UI thread waits.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &watching,
        [this] {
            const std::scoped_lock lock(guard);
            swapped.push_back(elapsed());
        },
        Qt::DirectConnection);
}

void FrameLog::restart() {
    const std::scoped_lock lock(guard);
    swapped.clear();
    sinceStart.start();
    processorAtStart = processMilliseconds();
}

std::vector<double> FrameLog::frames() const {
    const std::scoped_lock lock(guard);
    return swapped;
}

double FrameLog::processorMilliseconds() const {
    return processMilliseconds() - processorAtStart;
}

double FrameLog::longestWaitWithin(double span) const {
    double longest = 0;
    double previous = 0;
    for (const double frame : frames()) {
        if (previous >= span)
            break;
        longest = std::max(longest, frame - previous);
        previous = frame;
    }
    return longest;
}

} // namespace lb::bench
