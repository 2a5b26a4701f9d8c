#pragma once

#include "models/config_model.h"

namespace lb {
class DatabaseAdapter;
}

/// The settings as one record.
namespace lb::SqliteConfigService {

/// Never throws: a failure is logged and gives the built-in record with `loadFailed` set.
[[nodiscard]] ConfigModel loadConfig();
/// The same from a worker's connection, which logs nothing and lets `SqliteError` through.
[[nodiscard]] ConfigModel readConfig(const DatabaseAdapter& db);

/// Stores the settings and the ROM folders, all or nothing. The palette and the emulator paths have
/// writers of their own and are left alone. Logs and throws on failure, and for a `loadFailed` record.
void saveConfig(const ConfigModel& config);

} // namespace lb::SqliteConfigService
