#pragma once

#include "platform/operating_system.h"

#include <QString>

/// The ZIP file of a release. For workers.
namespace lb::UpdatePackage {

/// Whether the text is "sha256:" and 64 hexadecimal digits.
[[nodiscard]] bool isDigest(const QString& text);

[[nodiscard]] bool matches(const QString& package, const QString& digest);

/// What the files of a package may come to, unpacked.
inline constexpr qint64 kLargestPayload = 4LL << 30;

/// Unpacks into a fresh `staging` folder and gives the folder in it that holds the program. Links, user
/// data and entries that would land outside are left out. Throws `Error`, also when there is no program,
/// and writes nothing when the sizes the package claims pass `largest` or the free space; one whose files
/// then come to more is stopped there.
[[nodiscard]] QString unpack(const QString& package, const QString& staging, OperatingSystem os,
                             qint64 largest = kLargestPayload);

} // namespace lb::UpdatePackage
