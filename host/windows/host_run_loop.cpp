#include "windows/host_run_loop.h"

#include <windows.h>

#include <algorithm>

namespace lb::host {
namespace {

using Deadline = HostRunLoop::Deadline;

Deadline now() {
    return std::chrono::steady_clock::now();
}

void waitForInput(Deadline deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now());
    const auto timeout = static_cast<DWORD>(std::clamp<int64_t>(left.count(), 0, INFINITE));
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeout, QS_ALLINPUT);
}

} // namespace

Deadline HostRunLoop::serviceEngines() {
    Deadline earliest = Deadline::max();
    // A copy, since an engine's work may close a window and so remove an engine.
    for (LbEngine* engine : std::set(engines)) {
        if (!engines.contains(engine))
            continue;
        const std::chrono::nanoseconds delay(operations.process_pending_work(engine));
        // Compared as lengths: adding LB_NO_PENDING_WORK to the time would overflow.
        if (const Deadline time = now(); delay < earliest - time)
            earliest = time + delay;
    }
    return earliest;
}

void HostRunLoop::run() {
    for (Deadline deadline = now();;) {
        waitForInput(deadline);

        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message == WM_QUIT)
                return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            // After every message, so that a steady stream of them cannot starve the engines.
            serviceEngines();
        }
        // The last look at the queue may have delivered a sent message, and that may have brought work.
        deadline = serviceEngines();
    }
}

} // namespace lb::host
