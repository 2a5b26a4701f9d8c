#pragma once

#include <QString>

namespace lb::AppInfo {

[[nodiscard]] QString name();

/// Three numbers, as "1.2.3".
[[nodiscard]] QString version();

[[nodiscard]] int buildNumber();

} // namespace lb::AppInfo
