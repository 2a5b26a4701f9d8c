#pragma once

#include "base/clock.h"

#include <QCoroTask>

#include <functional>
#include <stdexcept>

namespace lb::test {

/// Runs the event loop until `condition` holds. False when `limit` of real time passes first.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Milliseconds limit = 30s);

/// Like `waitUntil`, but moves the clock on by `step` each time round, so that delays cost no real time.
[[nodiscard]] bool advanceUntil(const std::function<bool()>& condition, Milliseconds step = 50ms,
                                Milliseconds limit = 30s);

/// Handles the events that are waiting, deferred deletions included.
void processEvents();

/// Runs the event loop until the task is done, and gives its result or throws its exception.
template <class T>
T await(QCoro::Task<T> task) {
    if (!waitUntil([&] { return task.isReady(); }, 120s))
        throw std::runtime_error("The task never finished");
    return task.operator co_await().await_resume();
}

/// Stops the clock for a scope, so that a test can check a timing to the millisecond.
struct FrozenClock {
    FrozenClock() { Clock::setFrozen(++depth > 0); }
    ~FrozenClock() { Clock::setFrozen(--depth > 0); }

private:
    /// A key press freezes the clock too, and must not thaw it for the test around it.
    static inline int depth = 0;
};

} // namespace lb::test
