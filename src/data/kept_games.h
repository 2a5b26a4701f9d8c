#pragma once

#include "data/database_adapter.h"

#include <QHash>
#include <QSet>

#include <vector>

/// What a player made about a game outlives the game's row.
///
/// Whenever a row of `user_roms` goes, whatever deletes it (a scan that no longer finds the file, a removed
/// ROM folder, a system that leaves the catalogue and takes its games by cascade), a trigger copies it to
/// `user_kept_games`, keyed by its path without regard to ASCII case, which no foreign key reaches. A row of
/// `user_screenscraper_metadata` that goes is copied in the same way to `user_kept_screenscraper_metadata`.
/// When the scan stores a game again at that path, `GiveBack` gives it all of it back and drops the copies.
/// Its own emulator comes back only to the same system, and only while the catalogue still has it.
namespace lb::KeptGames {

/// Creates the tables and the triggers where they are missing.
void create(DatabaseAdapter& db);

/// Whether anything waits for its game to come back. Nearly always false in a library never trimmed.
[[nodiscard]] bool anyKept(const DatabaseAdapter& db);

/// Gives a stored game what was kept of it. A game of which nothing was kept is left as it is.
class GiveBack {
public:
    explicit GiveBack(const DatabaseAdapter& db);

    /// `keptPath`, from `keptPaths`, finds what was kept of the game at `romPath`, and `filename` its
    /// metadata.
    void run(const QString& romPath, const QString& keptPath, const QString& systemId,
             const QString& filename);

private:
    std::vector<Statement> byName;
    std::vector<Statement> byPath;
};

/// The path under which what was kept of each game of `returning` is to be found: its own, or, for a file
/// renamed in the case of letters that ASCII lacks, the path that it had, among those `leaving` in this scan
/// and those kept before. A path that differs only in ASCII case finds the game by itself.
[[nodiscard]] QHash<QString, QString> keptPaths(const DatabaseAdapter& db, const QSet<QString>& returning,
                                                const QStringList& leaving);

/// Forgets what was kept of a game that the player deleted together with its file. Call it after
/// deleting the rows, in the same transaction.
void forget(DatabaseAdapter& db, const QString& systemId, const QString& filename, const QString& romPath);

} // namespace lb::KeptGames
