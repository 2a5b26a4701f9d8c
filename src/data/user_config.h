#pragma once

#include "data/database_adapter.h"

/// The one settings row, column by column, and the list of ROM folders.
namespace lb::SqliteService {

/// None until the first setting is saved. A worker passes a connection of its own.
[[nodiscard]] std::optional<Row> getUserConfig();
[[nodiscard]] std::optional<Row> getUserConfig(const DatabaseAdapter& db);

/// Writes these columns of `user_config` and leaves the others: `saveUserConfig({{"last_scan", time}})`.
void saveUserConfig(const ColumnValues& columns);

[[nodiscard]] QString getPaletteName();
void updatePaletteName(const QString& name);

[[nodiscard]] QString getActiveTheme();
void updateActiveTheme(const QString& theme);

void updateRAUser(const QString& userName);

[[nodiscard]] QString getSystemsVersion();
void updateSystemsVersion(const QString& version);

/// The version that ran last.
[[nodiscard]] QString getLanternbayAppVersion();
void updateLanternbayAppVersion(const QString& version);

[[nodiscard]] QStringList getUserRomFolders();
[[nodiscard]] QStringList getUserRomFolders(const DatabaseAdapter& db);

/// Replaces the list, skipping empty texts. A path given twice throws and leaves the old list.
void saveUserRomFolders(const QStringList& paths);

} // namespace lb::SqliteService
