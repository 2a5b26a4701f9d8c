#include "base/frame_rhythm.h"

#include <atomic>

namespace lb::FrameRhythm {
namespace {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;

// What the UI thread needs between the end of its work and the hand-over: events, animations and the
// layout of the frame.
constexpr nanoseconds kHandOver = std::chrono::microseconds(2500);
// A piece of work gets at least this long, so that a late start does not end in pieces too small to
// be worth their overhead.
constexpr nanoseconds kShortestPiece = std::chrono::milliseconds(2);

std::atomic<steady_clock::rep> lastReady{0};
std::atomic<nanoseconds::rep> frameInterval{0};
std::atomic<bool> longFrameAhead{false};

} // namespace

void noteFrameReady(steady_clock::time_point ready, nanoseconds interval) {
    lastReady.store(ready.time_since_epoch().count(), std::memory_order_relaxed);
    frameInterval.store(interval.count(), std::memory_order_relaxed);
}

QDeadlineTimer untilNextFrame(std::chrono::milliseconds fallback) {
    const nanoseconds interval(frameInterval.load(std::memory_order_relaxed));
    if (interval <= kHandOver + kShortestPiece)
        return QDeadlineTimer(fallback, Qt::PreciseTimer);

    // The drawing thread takes a frame at each multiple of the interval after the last one it took.
    const auto now = steady_clock::now();
    const steady_clock::time_point ready{steady_clock::duration(lastReady.load(std::memory_order_relaxed))};
    // Before the time that the drawing thread named, the next frame is that one.
    nanoseconds sinceReady = (now - ready) % interval;
    if (sinceReady < nanoseconds::zero())
        sinceReady += interval;
    nanoseconds left = interval - sinceReady - kHandOver;
    if (left < kShortestPiece)
        left += interval;
    return QDeadlineTimer(left, Qt::PreciseTimer);
}

void noteLongFrameAhead() {
    longFrameAhead.store(true, std::memory_order_relaxed);
}

bool takeLongFrameAhead() {
    return longFrameAhead.exchange(false, std::memory_order_relaxed);
}

} // namespace lb::FrameRhythm
