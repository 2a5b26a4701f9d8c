/*
 * Keeps one clock as a base reading plus an offset, and runs timers against it. `schedule` sets a
 * due time and lists the timer, `arm` turns the time left into a Qt wake-up, and either
 * `timerEvent` or `Clock::advance` leads to `fire`. Qt's wake-ups count real time, so the listed
 * timers are armed anew after the clock jumps, freezes or thaws.
 */
#include "base/clock.h"

#include <algorithm>
#include <coroutine>
#include <optional>
#include <vector>

namespace lb {
namespace {

Milliseconds offset{};
std::optional<Milliseconds> frozenAt;

/// In the order they were scheduled, which settles ties. Never destroyed, as timers may outlive it.
std::vector<Timer*>& runningTimers() {
    static auto* timers = new std::vector<Timer*>;
    return *timers;
}

Milliseconds steadyNow() {
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void moveForwardTo(Milliseconds time) {
    offset += std::max(time - Clock::now(), 0ms);
}

struct TimerAwaiter {
    Timer* timer;
    Milliseconds duration;

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiting) const {
        timer->once(duration, [waiting] { waiting.resume(); });
    }
    void await_resume() const {}
};

} // namespace

Milliseconds Clock::now() {
    return frozenAt.value_or(steadyNow()) + offset;
}

QCoro::Task<> Clock::delay(Milliseconds duration) {
    // Lives in the coroutine's frame, so destroying the frame stops the timer and nothing resumes
    // a dead handle.
    Timer timer;
    co_await TimerAwaiter{&timer, duration};
}

void Clock::advance(Milliseconds duration) {
    const Milliseconds target = now() + duration;
    // An action may start or stop timers, so the earliest is looked up afresh each round. A 10 ms
    // repeating timer advanced by 25 fires at 10 and 20.
    for (auto& timers = runningTimers(); !timers.empty();) {
        Timer* next = std::ranges::min(timers, {}, &Timer::due);
        if (next->due > target)
            break;
        moveForwardTo(next->due);
        next->fire();
    }
    moveForwardTo(target);
    std::ranges::for_each(runningTimers(), &Timer::arm);
}

void Clock::setFrozen(bool frozen) {
    const Milliseconds time = now();
    frozenAt = frozen ? std::optional(steadyNow()) : std::nullopt;
    // Keeps the reading continuous: frozen at 1000, advanced by 50 and thawed at 1400, the offset
    // falls from 50 to -350 and the clock still reads 1050.
    offset += time - now();
    std::ranges::for_each(runningTimers(), &Timer::arm);
}

Timer::~Timer() {
    stop();
}

void Timer::once(Milliseconds delay, std::function<void()> newAction) {
    action = std::move(newAction);
    period = 0ms;
    schedule(delay);
}

void Timer::every(Milliseconds newPeriod, std::function<void()> newAction) {
    action = std::move(newAction);
    period = std::max(newPeriod, 1ms);
    schedule(period);
}

void Timer::stop() {
    action = nullptr;
    wakeUp.stop();
    std::erase(runningTimers(), this);
}

void Timer::schedule(Milliseconds delay) {
    due = Clock::now() + delay;
    // A restarted timer moves to the end, so it is listed once and ranks last among equals.
    std::erase(runningTimers(), this);
    runningTimers().push_back(this);
    arm();
}

void Timer::arm() {
    const Milliseconds remaining = std::max(due - Clock::now(), 0ms);
    // A timer already due still gets a zero-length wake-up while frozen.
    if (frozenAt && remaining > 0ms)
        wakeUp.stop();
    else
        wakeUp.start(static_cast<int>(remaining.count()), Qt::PreciseTimer, this);
}

void Timer::fire() {
    // A copy, and the last thing touched: the action may replace itself or destroy the timer.
    const std::function<void()> pending = action;
    // Skips missed beats but keeps the rhythm: with period 10, due at 100 and now 123, the next is
    // in 7, at 130.
    if (period > 0ms)
        schedule(period - (Clock::now() - due) % period);
    else
        stop();
    pending();
}

void Timer::timerEvent(QTimerEvent*) {
    if (Clock::now() < due)
        arm();
    else
        fire();
}

} // namespace lb
