#pragma once

#include <QString>

namespace lb {

/// What one system's scan did.
struct ScanSummary {
    int added = 0;
    int removed = 0;
    /// Why the scan stopped; empty when it ran to its end. The counts are 0 after a failure, and in a scan
    /// that was not asked for them.
    QString error;

    [[nodiscard]] bool failed() const { return !error.isEmpty(); }

    bool operator==(const ScanSummary&) const = default;
};

} // namespace lb
