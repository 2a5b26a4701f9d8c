#pragma once

#include <QString>

namespace lb::test {

/// A file of the repository: `sourcePath("assets")`.
[[nodiscard]] QString sourcePath(const QString& relative);

/// A file of this build: `buildPath("bundle")`.
[[nodiscard]] QString buildPath(const QString& relative);

} // namespace lb::test
