#include "platform/file_identity.h"

namespace lb {

// Not told here: whoever asks then takes the slower road that needs no such proof.
std::optional<FileIdentity> fileIdentity(const std::string&) {
    return std::nullopt;
}

} // namespace lb
