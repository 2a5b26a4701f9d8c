#pragma once

#include "data/database_adapter.h"

/// The shipped list of games that have achievements: the SQL asset behind `app_ra_game_list`.
namespace lb::SqliteService {

/// Replaces the table's rows by the asset's, unless neither has changed since the last time.
/// A failure is logged and keeps the previous rows.
void refreshRetroAchievementsData();

/// Runs the asset in one transaction. Throws when it cannot be read or a statement fails.
void insertAchievementsGameList(DatabaseAdapter& db);

/// The statements of an SQL text, trimmed, without comments and without their semicolons.
[[nodiscard]] QStringList parseSqlStatements(QStringView text);

} // namespace lb::SqliteService
