#pragma once

#include <QString>

namespace lb {

/// Rules that differ by system take one of these, so that both sets can be tested anywhere.
/// The values are the ids that the database uses.
enum class OperatingSystem { Windows = 1, Linux = 3 };

[[nodiscard]] OperatingSystem hostOs();

/// "windows" or "linux", as the database and the system definitions spell it.
[[nodiscard]] QString osName(OperatingSystem os);

/// The running program's file.
[[nodiscard]] QString executablePath();

/// For tests: makes the program believe that it is installed elsewhere. Empty restores the truth.
void overrideExecutablePath(const QString& path);

} // namespace lb
