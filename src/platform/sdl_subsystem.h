#pragma once

#include <cstdint>

/// Starts and stops parts of SDL. Pads and audio do so from different threads, which SDL alone does not
/// allow.
namespace lb::SdlSubsystem {

/// On failure `SDL_GetError` says why.
[[nodiscard]] bool start(std::uint32_t flags);
void stop(std::uint32_t flags);

} // namespace lb::SdlSubsystem
