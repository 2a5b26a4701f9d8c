#pragma once

#include "base/clock.h"

#include <deque>

namespace lb {

/// Keeps the requests to a service within its limits, across all scrapes.
class RequestGate {
public:
    /// A rate of 0 is no limit.
    struct Limits {
        int atOnce = 1;
        /// The user's own limit, which counts lookups only.
        int lookupsPerMinute = 0;
        /// The account's limit, which counts downloads too.
        int requestsPerMinute = 0;
    };

    enum class Kind { lookup, other };

    Limits limits;

    /// Counts a request as begun and gives zero, or gives how long to wait before asking again.
    [[nodiscard]] Milliseconds tryEnter(Kind kind);
    void leave() { --inFlight; }

private:
    int inFlight = 0;
    /// When the requests of the last minute began.
    std::deque<Milliseconds> lookups;
    std::deque<Milliseconds> requests;
};

} // namespace lb
