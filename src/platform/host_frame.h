#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace lb {

/// The top-level window of a host that shows the application's window as its child, as the Windows host
/// does. Qt has no hold on it, so whatever concerns the whole window is done through this.
class HostFrame {
public:
    /// The frame that holds the native window `view`; null when that is a top-level window itself.
    [[nodiscard]] static std::unique_ptr<HostFrame> around(std::uintptr_t view);

    /// The DPI of a monitor that the host names by its native handle; none where only Qt can tell.
    [[nodiscard]] static std::optional<std::uint32_t> monitorDpi(std::uintptr_t monitor);

    virtual ~HostFrame() = default;

    [[nodiscard]] virtual std::uintptr_t handle() const = 0;

    /// Whether this message of the frame means that it was resized, minimised or restored.
    [[nodiscard]] virtual bool changesLayout(std::uint32_t message) const = 0;
    [[nodiscard]] virtual bool isMinimized() const = 0;

    [[nodiscard]] virtual bool isFullscreen() const = 0;
    virtual void setFullscreen(bool fullscreen) = 0;

    /// Asks the host to close it, which ends the program once control is back in the host's loop.
    virtual void close() = 0;
};

} // namespace lb
