#pragma once

#include "models/config_model.h"

/// The settings as one record.
namespace lb::SqliteConfigService {

/// Never throws: a failure is logged and gives the built-in record with `loadFailed` set.
[[nodiscard]] ConfigModel loadConfig();

/// Stores the settings and the ROM folders, all or nothing. The palette and the emulator paths have
/// writers of their own and are left alone. Logs and throws on failure, and for a `loadFailed` record.
void saveConfig(const ConfigModel& config);

} // namespace lb::SqliteConfigService
