#pragma once

#include <QString>

namespace lb::ImageUtils {

/// Whether the path, with either kind of separator, has the extension ".gif" in any letter case.
[[nodiscard]] bool isGif(const QString& path);

} // namespace lb::ImageUtils
