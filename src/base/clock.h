#pragma once

#include <QBasicTimer>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <functional>

namespace lb {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

/// The one monotonic clock behind every timer, lock-out and time-out. UI thread only.
namespace Clock {

/// Time since an arbitrary moment; only differences mean anything.
[[nodiscard]] Milliseconds now();

/// Completes after `duration`.
[[nodiscard]] QCoro::Task<> delay(Milliseconds duration);

/// For tests: jumps ahead, running the timers that fall due on the way, in their order.
void advance(Milliseconds duration);

/// For tests: while frozen, only `advance` moves the clock.
void setFrozen(bool frozen);

} // namespace Clock

/// A timer on `Clock`. Starting it again replaces what was pending; destroying it stops it.
/// The action may restart or destroy its own timer.
class Timer : public QObject {
public:
    Timer() = default;
    ~Timer() override;

    void once(Milliseconds delay, std::function<void()> action);
    void every(Milliseconds period, std::function<void()> action);
    void stop();

    [[nodiscard]] bool isActive() const { return static_cast<bool>(action); }

private:
    friend void Clock::advance(Milliseconds);
    friend void Clock::setFrozen(bool);

    void schedule(Milliseconds delay);
    void arm();
    void fire();
    void timerEvent(QTimerEvent*) override;

    std::function<void()> action;
    Milliseconds due{};
    Milliseconds period{};
    QBasicTimer wakeUp;
};

} // namespace lb
