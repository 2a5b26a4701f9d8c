// The Linux host has no window of its own: the application's window is the top-level one.

#include "platform/host_frame.h"

namespace lb {

std::unique_ptr<HostFrame> HostFrame::around(std::uintptr_t) {
    return nullptr;
}

std::optional<std::uint32_t> HostFrame::monitorDpi(std::uintptr_t) {
    return std::nullopt;
}

} // namespace lb
