/*
 * Identifies a file by the device and inode number from `stat`, which follows symbolic links.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace lb {

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{.device = status.st_dev, .file = status.st_ino};
}

} // namespace lb
