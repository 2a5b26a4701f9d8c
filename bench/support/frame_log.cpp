#include "bench/support/frame_log.h"

#include "bench/support/measuring.h"

#include <QQuickWindow>

namespace lb::bench {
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
    processorAtStart = bench::processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

std::vector<double> FrameLog::frames() const {
    const std::scoped_lock lock(guard);
    return swapped;
}

double FrameLog::processorMilliseconds() const {
    return bench::processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - processorAtStart;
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
