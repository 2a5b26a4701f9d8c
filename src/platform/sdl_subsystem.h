#pragma once

#include <QString>

#include <cstdint>

namespace lb {
class LibraryOnDemand;
}

/// Starts and stops parts of SDL. Pads and audio do so from different threads, which SDL alone does not
/// allow. SDL is not linked: the first call of one of its functions loads it.
namespace lb::SdlSubsystem {

/// On failure `lastError` says why.
[[nodiscard]] bool start(std::uint32_t flags);
void stop(std::uint32_t flags);

/// SDL's error for the calling thread, or why SDL could not be loaded.
[[nodiscard]] QString lastError();
/// Frees what SDL keeps for the calling thread, which it does by itself only for the threads that it started.
void forgetThread();

/// For the files that call SDL's other functions.
[[nodiscard]] LibraryOnDemand& library();

} // namespace lb::SdlSubsystem
