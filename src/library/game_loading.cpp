/*
 * Reads games out of the database and turns the rows into the models that the screens list.
 * loadGamesForSystem sends readList to a worker, which finds the source systems, has their parts
 * read side by side and lets inListOrder join them. A part is one system, or one stretch of row
 * ids when a single large system is listed. Each part opens its own read-only database and fills
 * its own slot, so no lock is needed. getGameDetails puts a single row through the same toGame, on
 * the calling thread.
 */
#include "library/game_service.h"

#include "base/logger_service.h"
#include "data/game_lists.h"
#include "data/game_rows.h"
#include "data/system_catalogue.h"
#include "data/worker_read.h"
#include "library/list_name.h"
#include "library/list_order.h"

#include <QThreadPool>

#include <algorithm>

namespace lb {
namespace {

bool spansLibrary(const SystemModel& system) {
    return system.folderName == "all" || system.folderName == "favorites";
}

/// `system` must be read afresh: the one in a screen's hand may be older than the last change of a switch.
ListNameRules nameRulesOf(const SystemModel& system) {
    return {system.preferFileName, system.hideExtension, system.hideParentheses, system.hideBrackets,
            system.extensions};
}

// Uses the row up: the list name is worked out first because fields are moved out of the row
// below. In a list that spans the library a game carries its own system's names; otherwise it
// takes the folder name of listedIn and its real system name stays empty.
GameModel toGame(DatabaseGameModel&& row, const ListNameRules& rules, const SystemModel& listedIn) {
    ListName name = resolveListDisplayName(row, rules);
    const bool mixed = spansLibrary(listedIn);
    return {
        .romname = row.filename,
        .realname = row.realName.isEmpty() ? row.filename : std::move(row.realName),
        .name = std::move(name.text),
        .descriptions = std::move(row.descriptions),
        .year = std::move(row.year),
        .developer = std::move(row.developer),
        .publisher = std::move(row.publisher),
        .genre = std::move(row.genre),
        .players = std::move(row.players),
        .rating = row.rating.value_or(0),
        .isFavorite = row.isFavorite,
        .lastPlayed = std::move(row.lastPlayed),
        .playTime = row.playTime,
        .romPath = std::move(row.romPath),
        .emulatorName = std::move(row.emulatorName),
        .coreName = std::move(row.coreName),
        .raHash = std::move(row.raHash),
        .titleId = std::move(row.titleId),
        .titleName = std::move(row.titleName),
        .appSystemId = std::move(row.appSystemId),
        .systemFolderName = mixed ? row.systemFolderName : listedIn.folderName,
        .systemRealName = mixed ? row.systemRealName : QString(),
        .cloudSyncEnabled = row.cloudSyncEnabled,
        .box2dAspectRatio = std::move(row.box2dAspectRatio),
        .nameIsScrapedTitle = name.isScrapedTitle,
    };
}

/// The systems that a list draws on, each with its present switches and number of games.
QList<SystemModel> readSources(DatabaseAdapter& db, const SystemModel& list) {
    if (!spansLibrary(list))
        return SqliteService::readSystems(db, "s.id = ?", {list.id});
    return SqliteService::readSystems(db, R"(s.folder_name NOT IN ('android', 'music')
                                             AND EXISTS (SELECT 1 FROM user_roms WHERE app_system_id = s.id))");
}

/// `alone`: no other part is read beside this one, so the other workers are free to help. `rowIds`: only
/// that stretch of the system's rows.
QList<GameModel> readPart(DatabaseAdapter& db, const SystemModel& source, const SystemModel& list, bool alone,
                          std::optional<std::pair<qint64, qint64>> rowIds = std::nullopt) {
    // The rules come from the source and not from the list, so in "all" the name of a game follows
    // the switches of its own system.
    const ListNameRules rules = nameRulesOf(source);
    const GameFilter filter{.systemId = source.id,
                            .favoritesOnly = list.folderName == "favorites",
                            .descriptions = false,
                            .rowIds = rowIds};
    QList<GameModel> games;
    // romCount is the whole system's count, so it is not used for favourites or for a stretch:
    // five stretches of a system of 5,000 games would otherwise make room for 25,000.
    if (!filter.favoritesOnly && alone)
        reserveInParallel(games, source.romCount);
    else if (!filter.favoritesOnly && !rowIds)
        games.reserve(source.romCount);
    SqliteService::forEachGame(
        db, filter, [&](DatabaseGameModel&& row) { games.append(toGame(std::move(row), rules, list)); });
    return games;
}

// The list waits for its reading: one worker takes 15 ms over a system of 5,000 games, twice that when
// they are scraped. So a large system is read by several, each a stretch of its row ids.
constexpr qsizetype kGamesOfAStretch = 1000;

/// The games of one system, read by as many workers as it has stretches.
QList<GameModel> readInStretches(DatabaseAdapter& db, const SystemModel& source, const SystemModel& list) {
    const auto [first, end] = SqliteService::rowIdsOf(db, source.id);
    // Whole thousands, held between 1 and the pool's thread count: 5,400 games make 5 stretches on
    // 8 threads and 4 on 4 threads.
    const qsizetype stretches = std::clamp<qsizetype>(source.romCount / kGamesOfAStretch, 1,
                                                      QThreadPool::globalInstance()->maxThreadCount());
    // Rounded up so that the stretches reach the end, which is itself excluded. For ids from 1 up
    // to 5402 and 5 stretches, (5401 + 4) / 5 gives 1081; the last stretch starts at 4325 and is
    // cut from 5406 to 5402.
    const qint64 length = (end - first + stretches - 1) / stretches;
    std::vector<QList<GameModel>> parts(stretches);
    inParallel(stretches, [&](qsizetype index) {
        DatabaseAdapter own = DatabaseAdapter::openReadOnly(db.path());
        const qint64 from = first + index * length;
        parts[index] = readPart(own, source, list, false, std::pair{from, std::min(from + length, end)});
    });
    return inListOrder(std::move(parts));
}

QList<GameModel> readList(DatabaseAdapter& db, const SystemModel& list) {
    const QList<SystemModel> sources = readSources(db, list);
    // A system of 1,999 games is read in one part, one of 2,000 in two stretches if the pool has
    // the threads. This also takes in "all" when the library has a single source; the list itself
    // is passed on, so toGame still fills in the system names.
    if (sources.size() == 1 && list.folderName != "favorites" &&
        sources.front().romCount >= 2 * kGamesOfAStretch)
        return readInStretches(db, sources.front(), list);
    std::vector<QList<GameModel>> parts(sources.size());
    inParallel(sources.size(), [&](qsizetype index) {
        DatabaseAdapter own = DatabaseAdapter::openReadOnly(db.path());
        parts[index] = readPart(own, sources[index], list, sources.size() == 1);
    });
    return inListOrder(std::move(parts));
}

} // namespace

QCoro::Task<QList<GameModel>> GameService::loadGamesForSystem(SystemModel system) {
    // readSources looks up an ordinary system by its id, so without one there is nothing to read;
    // the two spanning lists do not use the id.
    if (system.id.isEmpty() && !spansLibrary(system))
        co_return QList<GameModel>();
    try {
        const auto read = [system](DatabaseAdapter& db) { return readList(db, system); };
        co_return co_await readOnWorker(read);
    } catch (const std::exception& error) {
        if (system.folderName == "favorites")
            throw;
        LoggerService::e("Error loading games for " + system.realName + ": " + errorText(error));
        co_return QList<GameModel>();
    }
}

std::optional<GameModel> GameService::getGameDetails(const SystemModel& system, const QString& filename,
                                                     const QString& romPath) {
    try {
        std::optional<DatabaseGameModel> row = SqliteService::getSingleGame(system.id, filename, romPath);
        if (!row)
            return std::nullopt;
        const SystemModel stored = SqliteService::getSystemByFolderName(row->systemFolderName);
        return toGame(std::move(*row), nameRulesOf(stored), system);
    } catch (const std::exception& error) {
        LoggerService::e("Error loading game details for " + filename + ": " + errorText(error));
        return std::nullopt;
    }
}

// The ROM path is the key. Nothing is caught here, so an error reaches the caller.
std::optional<bool> GameService::toggleFavorite(const GameModel& game) {
    return SqliteService::toggleRomFavorite(game.romPath);
}

} // namespace lb
