#pragma once

#include "engine.h"

#include <chrono>
#include <set>

namespace lb::host {

/// The thread's message loop, which gives the engines their turn between messages.
class HostRunLoop {
public:
    /// When an engine has work due; `Deadline::max()` for never.
    using Deadline = std::chrono::time_point<std::chrono::steady_clock, std::chrono::nanoseconds>;

    explicit HostRunLoop(const LbEmbedder& embedder) : operations(embedder) {}

    /// What the engines are operated through.
    [[nodiscard]] const LbEmbedder& embedder() const { return operations; }

    void addEngine(LbEngine* engine) { engines.insert(engine); }
    void removeEngine(LbEngine* engine) { engines.erase(engine); }

    /// Lets each engine do its pending work, and returns the earliest time at which one has more.
    Deadline serviceEngines();

    /// Runs until the quit message arrives.
    void run();

private:
    const LbEmbedder& operations;
    std::set<LbEngine*> engines;
};

} // namespace lb::host
