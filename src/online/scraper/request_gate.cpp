#include "online/scraper/request_gate.h"

namespace lb {
namespace {

constexpr Milliseconds kWindow = 1min;
constexpr Milliseconds kBusyPause = 50ms;

/// Forgets what has left the window, and gives the time until there is room in it.
Milliseconds waitForRoom(std::deque<Milliseconds>& starts, int limit) {
    const Milliseconds now = Clock::now();
    while (!starts.empty() && starts.front() + kWindow <= now)
        starts.pop_front();
    return limit > 0 && std::ssize(starts) >= limit ? starts.front() + kWindow - now : 0ms;
}

} // namespace

Milliseconds RequestGate::tryEnter(Kind kind) {
    const Milliseconds wait = std::max(
        {inFlight >= limits.atOnce ? kBusyPause : 0ms, waitForRoom(requests, limits.requestsPerMinute),
         kind == Kind::lookup ? waitForRoom(lookups, limits.lookupsPerMinute) : 0ms});
    if (wait > 0ms)
        return wait;

    ++inFlight;
    requests.push_back(Clock::now());
    if (kind == Kind::lookup)
        lookups.push_back(Clock::now());
    return 0ms;
}

} // namespace lb
