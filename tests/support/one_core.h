#pragma once

#include <sched.h>

#include <chrono>

namespace lb::test {

/// Pins every thread of the process to the processor it runs on, for as long as it lives, as a machine
/// with a single core runs them. A worker that is woken there mostly runs at once, so that short work
/// is over before the UI thread comes to wait for it, and a wait that is coded as a suspension ends at
/// once, inside the call that began it.
class OneCore {
public:
    OneCore();
    ~OneCore();
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

    /// Keeps the calling thread running, as a UI thread that has drawn and read for a while: the one that
    /// the scheduler sets aside for a worker that it wakes.
    static void keepBusy(std::chrono::milliseconds duration);

private:
    cpu_set_t before;
};

} // namespace lb::test
