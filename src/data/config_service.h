#pragma once

#include <QString>

/// Where the user's data lives. Nothing is cached: every call reads the preference again.
namespace lb::ConfigService {

inline constexpr auto kCustomPathPreference = "custom_user_data_path";
inline constexpr auto kUserDataFolder = "user-data";

/// The folder that the user chose, created when missing. The default folder, which is not created
/// here, when there is no choice or the chosen folder cannot be created.
[[nodiscard]] QString getUserDataPath();

/// "user-data" beside the program, or in the working directory for a program in its build tree.
/// On Linux, the XDG data folder when that place cannot be written to, unless the only database is there.
[[nodiscard]] QString getDefaultUserDataPath();

[[nodiscard]] QString getMediaPath();
[[nodiscard]] QString getLogFilePath();

/// The folder of downloaded system definitions, created when missing. Throws `Error` when it cannot be.
[[nodiscard]] QString getSystemsCacheDir();

/// The downloaded definition file of that name; empty when there is none.
[[nodiscard]] QString getCachedSystemPath(const QString& fileName);

/// Fills in the first "{HOME}" and the first "{USERPROFILE}" of a save-folder template.
[[nodiscard]] QString resolvePath(QString pathTemplate);

[[nodiscard]] QString getRealHomePath();

} // namespace lb::ConfigService
