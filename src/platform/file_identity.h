#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lb {

/// Which file a path leads to: the same for two looks at one path only while no other file has been
/// put in its place, as by a rename or a copy over it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// None when there is no such file, and where the system cannot tell.
[[nodiscard]] std::optional<FileIdentity> fileIdentity(const std::string& path);

} // namespace lb
