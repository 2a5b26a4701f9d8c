/*
 * Notes when a window's updates are requested, its scenes taken over and its frames swapped, and
 * works out from these how long a frame kept the viewer waiting. The moments come from the UI
 * thread and the render thread, so one lock guards all three series.
 */
#include "bench/support/frame_log.h"

#include "bench/support/measuring.h"

#include <QEvent>
#include <QQuickWindow>

#include <algorithm>

namespace lb::bench {
FrameLog::FrameLog(QQuickWindow& window) {
    restart();
    // From the render thread, which may draw while the UI thread waits.
    const auto noteIn = [this](std::vector<double>& moments) {
        return [this, &moments] {
            // The clock is read under the lock: a moment from before a restart() cannot slip in
            // after it, and each series stays in ascending order, as the searches below need.
            const std::scoped_lock lock(guard);
            moments.push_back(elapsed());
        };
    };
    QObject::connect(&window, &QQuickWindow::frameSwapped, &watching, noteIn(swapped), Qt::DirectConnection);
    QObject::connect(&window, &QQuickWindow::afterSynchronizing, &watching, noteIn(synchronized),
                     Qt::DirectConnection);
    window.installEventFilter(this);
}

bool FrameLog::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        const std::scoped_lock lock(guard);
        requested.push_back(elapsed());
    }
    // The event must go on to the window, or the frame it asks for would not be drawn.
    return false;
}

void FrameLog::restart() {
    const std::scoped_lock lock(guard);
    swapped.clear();
    synchronized.clear();
    requested.clear();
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

double FrameLog::longestFrameWithin(double span) const {
    const std::scoped_lock lock(guard);
    double longest = 0;
    double previousSwap = 0;
    // A frame counts if the one before was swapped within the span, even if it ends later itself.
    // Without frames the result is 0.
    for (size_t frame = 0; frame < swapped.size() && previousSwap < span; ++frame) {
        // The request that a frame answers is the first after the scene of the frame before was taken.
        const auto taken = std::ranges::upper_bound(synchronized, previousSwap);
        const double previousScene = taken == synchronized.begin() ? 0 : *std::prev(taken);
        const auto request = std::ranges::upper_bound(requested, previousScene);
        // Rest is not waiting: after a swap at 100 and a request at 150, a swap at 180 took 30,
        // not 80. Had the request come at 95, after the last scene was taken at 90, it would be
        // 80.
        const double due =
            frame == 0 || request == requested.end() ? previousSwap : std::max(previousSwap, *request);
        longest = std::max(longest, swapped[frame] - due);
        previousSwap = swapped[frame];
    }
    return longest;
}

} // namespace lb::bench
