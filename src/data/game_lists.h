#pragma once

#include "models/database_game_model.h"

#include <functional>
#include <optional>
#include <utility>

namespace lb {

class DatabaseAdapter;

/// Which games a read gives. The default is the whole library.
struct GameFilter {
    /// Only this system's games, unless empty.
    QString systemId;
    /// Only favourites, and among them neither apps nor music.
    bool favoritesOnly = false;
    /// Without them the games' descriptions are empty. A list shows one game's at a time, which its card
    /// reads when it shows the game.
    bool descriptions = true;
    /// Only the rows whose row id is at least `first` and below `second`, when given.
    std::optional<std::pair<qint64, qint64>> rowIds;
};

/// Reads of the ROM table as game records. Each is one statement, and throws `Error` when it fails.
/// Lists hold favourites first, then go by display name.
namespace SqliteService {

/// For a worker with a connection of its own.
[[nodiscard]] QList<DatabaseGameModel> readGames(DatabaseAdapter& db, const GameFilter& filter);

/// Hands over each game as it is read, in no order: the quickest way for a caller that sorts by itself.
void forEachGame(DatabaseAdapter& db, const GameFilter& filter,
                 const std::function<void(DatabaseGameModel&&)>& take);

/// The lowest row id of a system's games and one past its highest; two equal numbers when it has none.
[[nodiscard]] std::pair<qint64, qint64> rowIdsOf(DatabaseAdapter& db, const QString& systemId);

/// At most `count` games that have been played, the latest first.
[[nodiscard]] QList<DatabaseGameModel> readRecentlyPlayedGames(DatabaseAdapter& db, int count);

/// The favourites outside the music system.
[[nodiscard]] int countFavorites(DatabaseAdapter& db);

/// `romPath`, when given, tells namesakes in different folders apart.
[[nodiscard]] std::optional<DatabaseGameModel> getSingleGame(const QString& systemId, const QString& filename,
                                                             const QString& romPath = {});

/// The description in the scraper's preferred language, else in any; empty for an unknown game.
[[nodiscard]] QString getLocalizedGameDescription(const QString& filename, const QString& systemId);

/// "en" when none is stored or it cannot be read.
[[nodiscard]] QString getScraperPreferredLanguage();

} // namespace SqliteService
} // namespace lb
