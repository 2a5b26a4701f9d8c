#pragma once

namespace lb::test {

/// Messages that the test engine answers when they are sent to the host's window. They start at WM_APP.
enum TestEngineMessage : unsigned {
    /// Answers how often the host has serviced the engine.
    kCountServices = 0x8000,
    /// Schedules work in `wparam` milliseconds.
    kScheduleWork,
    /// Posts itself `wparam` more times, so that the queue is never empty in between.
    kFlood,
    /// Enters full screen or leaves it, as `wparam` says.
    kSetFullscreen,
    /// Ends the program as the application would.
    kExit,
};

} // namespace lb::test
