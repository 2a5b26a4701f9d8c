#pragma once

#include "data/database_adapter.h"

/// What a player made about a game outlives the game's row.
///
/// Whenever a row of `user_roms` goes, whatever deletes it (a scan that no longer finds the file, a removed
/// ROM folder, a system that leaves the catalogue and takes its games by cascade), the database itself
/// copies the row to `user_kept_games`, keyed by its path without regard to ASCII case, which no foreign key
/// reaches. A row of `user_screenscraper_metadata` that goes is copied in the same way to
/// `user_kept_screenscraper_metadata`. When a game is stored again at that path, triggers give it all of it
/// back and drop the copies. Its own emulator comes back only to the same system, and only while the
/// catalogue still has that emulator.
namespace lb::KeptGames {

/// Creates the tables and the triggers where they are missing.
void create(DatabaseAdapter& db);

/// Forgets what was kept of a game that the player deleted together with its file. Call it after
/// deleting the rows, in the same transaction.
void forget(DatabaseAdapter& db, const QString& systemId, const QString& filename, const QString& romPath);

} // namespace lb::KeptGames
