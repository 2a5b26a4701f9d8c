#pragma once

#include "models/core_emulator_model.h"
#include "models/emulator_model.h"
#include "platform/operating_system.h"

namespace lb {

class DatabaseAdapter;

/// The name and identifier under which the RetroArch executable is stored; cores have no path of their own.
inline constexpr auto kRetroArchName = "RetroArch";
inline constexpr auto kRetroArchUniqueId = "ra";

namespace SqliteService {

/// Every emulator with a stored path, by name. A worker passes a connection of its own.
[[nodiscard]] QMap<QString, EmulatorModel> getUserDetectedEmulators();
[[nodiscard]] QMap<QString, EmulatorModel> getUserDetectedEmulators(const DatabaseAdapter& db);

/// The user's choice, else the catalogue's default, else the first core or standalone emulator by name.
[[nodiscard]] std::optional<CoreEmulatorModel> getDefaultEmulatorForSystem(const QString& systemId,
                                                                           OperatingSystem os = hostOs());

/// Ordered by name, and all marked installed.
[[nodiscard]] QList<CoreEmulatorModel> getCoresBySystemId(const QString& systemId,
                                                          OperatingSystem os = hostOs());

/// Catalogue rows with `os_name`, `emulator_path` and `is_user_default`, ordered by name.
/// `StandaloneEmulatorModel::fromMap` reads them.
[[nodiscard]] QList<Row> getStandaloneEmulatorsBySystemId(const QString& systemId,
                                                          OperatingSystem os = hostOs());

/// The default first, then cores before standalone emulators. Installed means that a path is stored.
[[nodiscard]] QList<CoreEmulatorModel> getEmulatorsForSystemCurrentOs(const QString& systemId,
                                                                      OperatingSystem os = hostOs());

} // namespace SqliteService

namespace EmulatorRepository {

/// Empty when none is stored.
[[nodiscard]] QString getRetroArchExecutablePath();

/// The stored path of an emulator whose identifier or name is LIKE these patterns, the user's default
/// first. Empty when there is none.
[[nodiscard]] QString getEmulatorPath(const QString& identifierPattern, const QString& namePattern);

} // namespace EmulatorRepository
} // namespace lb
