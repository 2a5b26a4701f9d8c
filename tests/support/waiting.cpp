/*
 * Waits by testing a condition between rounds of the event loop, with a deadline in real time even
 * when the test's clock is moved on.
 */
#include "support/waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace lb::test {

void processEvents() {
    QCoreApplication::processEvents();
    // Qt's processEvents() leaves deferred deletions waiting when no event loop is running, so
    // they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool advanceUntil(const std::function<bool()>& condition, Milliseconds step, Milliseconds limit) {
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    for (const QDeadlineTimer deadline(limit); !condition();) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
        if (step > 0ms)
            Clock::advance(step);
        processEvents();
    }
    return true;
}

bool waitUntil(const std::function<bool()>& condition, Milliseconds limit) {
    return advanceUntil(condition, 0ms, limit);
}

} // namespace lb::test
