#pragma once

#include <QLatin1String>

#include <memory>
#include <span>

class QWindow;

namespace lb {

/// Installs one platform service. A service that already exists is left in place, which is how a
/// test puts in its own.
struct Plugin {
    QLatin1String name;
    /// Returns what keeps the service alive.
    std::shared_ptr<void> (*install)(QWindow& window);
};

/// The ten plugins, in the order that the host registers them.
[[nodiscard]] std::span<const Plugin> plugins();

} // namespace lb
