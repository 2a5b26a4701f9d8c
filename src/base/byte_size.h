#pragma once

#include <QString>

namespace lb {

/// "1023 B", "1.5 KB", "1.0 MB", "5120.0 GB": one decimal, units of 1024, none above GB.
[[nodiscard]] QString formatBytes(qint64 bytes);

} // namespace lb
