#pragma once

#include "platform/operating_system.h"

#include <QString>

/// The ZIP file of a release. For workers.
namespace lb::UpdatePackage {

/// Whether the text is "sha256:" and 64 hexadecimal digits.
[[nodiscard]] bool isDigest(const QString& text);

[[nodiscard]] bool matches(const QString& package, const QString& digest);

/// Unpacks into a fresh `staging` folder and gives the folder in it that holds the program. Links, user
/// data and entries that would land outside are left out. Throws `Error`, also when there is no program.
[[nodiscard]] QString unpack(const QString& package, const QString& staging, OperatingSystem os);

} // namespace lb::UpdatePackage
