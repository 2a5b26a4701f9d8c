/*
 * Drives the scrolling with one timer that serves in turn for the pause, the ticks and the hold.
 * It does not move anything itself: it emits scrollRequested and reads the offset property to see
 * how far the view has come.
 */
#include "ui/screens/game_details/auto_scroller.h"

namespace lb {
namespace {

constexpr Milliseconds kFirstPause = 2000ms;
constexpr Milliseconds kLaterPause = 1000ms;
constexpr Milliseconds kHoldAtEnd = 2500ms;
constexpr Milliseconds kTick = 50ms;
constexpr qreal kPixelsPerTick = 1;

} // namespace

AutoScroller::AutoScroller(QObject* parent) : QObject(parent) {
    for (const auto signal : {&AutoScroller::rangeChanged, &AutoScroller::runningChanged})
        connect(this, signal, this, [this] { scheduleStart(kFirstPause); });
}

void AutoScroller::restart() {
    emit scrollRequested(0);
    scheduleStart(kFirstPause);
}

void AutoScroller::scheduleStart(Milliseconds wait) {
    if (running && range > 0)
        timer.once(wait, [this] { timer.every(kTick, [this] { tick(); }); });
    else
        timer.stop();
}

void AutoScroller::tick() {
    // Half a pixel of tolerance: with a range of 100.4, an offset of 100 already counts as the
    // end.
    if (offset < range - 0.5) {
        emit scrollRequested(std::clamp<qreal>(offset + kPixelsPerTick, 0, range));
        return;
    }
    timer.once(kHoldAtEnd, [this] {
        emit scrollRequested(0);
        scheduleStart(kLaterPause);
    });
}

} // namespace lb
