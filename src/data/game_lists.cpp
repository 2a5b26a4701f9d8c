/*
 * Reads games from the database as `DatabaseGameModel` records. The game queries go through
 * `selectGames`, which joins fixed column lists with the caller's clauses, and `GameReader` turns
 * each row into a record for a sink. The column lists, the `Column` enum and the language array
 * depend on one another's order and must change together. `readGames` sorts in memory, recently
 * played games are ordered by SQLite, and `forEachGame` passes rows on as they come.
 */
#include "data/game_lists.h"

#include "base/logger_service.h"
#include "base/time_format.h"
#include "data/sqlite_service.h"

#include <algorithm>
#include <array>

namespace lb::SqliteService {
namespace {

// Installed apps carry their own details until they are scraped; every other game shows scraped data only.
constexpr auto kGameColumns = R"(
    SELECT ur.filename, ur.rom_path, ur.is_favorite, ur.play_time, ur.last_played, ur.cloud_sync_enabled,
           ur.title_id, ur.title_name, ur.app_emulator_unique_id, ur.box2d_aspect_ratio,
           s.id, s.real_name, s.folder_name, s.short_name,
           usm.rowid IS NOT NULL OR s.folder_name = 'android',
           usm.real_name, usm.rating,
           COALESCE(usm.release_date, IIF(s.folder_name = 'android', ur.year, NULL)),
           COALESCE(usm.developer, IIF(s.folder_name = 'android', ur.developer, NULL)),
           COALESCE(usm.publisher, IIF(s.folder_name = 'android', ur.publisher, NULL)),
           COALESCE(usm.genre, IIF(s.folder_name = 'android', ur.genre, NULL)),
           COALESCE(usm.players, IIF(s.folder_name = 'android', ur.players, NULL)))";
// Starts with a comma because it is appended straight after the last game column. NULLIF turns an
// app's blank description into NULL, so the reader adds no entry for it.
constexpr auto kDescriptionColumns = R"(,
           COALESCE(usm.description_en, IIF(s.folder_name = 'android', NULLIF(ur.description, ''), NULL)),
           usm.description_es, usm.description_fr, usm.description_de, usm.description_it, usm.description_pt)";
// The LEFT JOIN keeps games without scraped data, whose `usm` columns are then NULL. A game
// without a row in `app_systems` is left out.
constexpr auto kFromGames = R"(
    FROM user_roms ur
    JOIN app_systems s ON ur.app_system_id = s.id
    LEFT JOIN user_screenscraper_metadata usm
           ON usm.app_system_id = ur.app_system_id AND usm.filename = ur.filename
)";

/// The columns of `kGameColumns` and `kDescriptionColumns`, in their order.
enum Column {
    // The values are result column indexes, counted from 0. A column added in the middle of the
    // query needs its enumerator at the same place, or the later fields read the wrong texts.
    Filename,
    RomPath,
    IsFavorite,
    PlayTime,
    LastPlayed,
    CloudSyncEnabled,
    TitleId,
    TitleName,
    EmulatorId,
    Box2dAspectRatio,
    SystemId,
    SystemRealName,
    SystemFolderName,
    SystemShortName,
    HasDetails,
    ScrapedName,
    Rating,
    Year,
    Developer,
    Publisher,
    Genre,
    Players,
    // Index 22, the first of six, present only when `kDescriptionColumns` is part of the query.
    FirstDescription,
};

/// Turns rows into records. The games of one system share a single copy of its texts.
class GameReader {
public:
    // Keeps a reference to the statement, which must outlive the reader and stand on a row
    // whenever `read` is called.
    GameReader(const Statement& row, bool withDescriptions) : row(row), withDescriptions(withDescriptions) {}

    DatabaseGameModel read() {
        DatabaseGameModel game;
        game.filename = row.text(Filename);
        game.romPath = row.text(RomPath);
        // The filename serves as the display name until `readDetails` finds a better one.
        game.realName = game.filename;
        game.isFavorite = row.integer(IsFavorite) == 1;
        game.playTime = row.integer(PlayTime);
        if (!row.isNull(LastPlayed))
            game.lastPlayed = parseIso8601(row.text(LastPlayed));
        game.cloudSyncEnabled = row.integer(CloudSyncEnabled) == 1;
        game.titleId = row.text(TitleId);
        game.titleName = row.text(TitleName);
        game.emulatorName = row.text(EmulatorId);
        game.box2dAspectRatio = row.text(Box2dAspectRatio);
        // Must come before `readDetails`, which looks at the folder name of the current system.
        readSystem(game);
        if (row.integer(HasDetails))
            readDetails(game);
        return game;
    }

private:
    struct SystemTexts {
        QString id, realName, folderName, shortName;
    };

    void readSystem(DatabaseGameModel& game) {
        // The texts are fetched again only when the system changes. Records then share them
        // through QString's implicit sharing, and rows that alternate between systems merely lose
        // that saving.
        if (const QString id = row.text(SystemId); id != system.id)
            system = {id, row.text(SystemRealName), row.text(SystemFolderName), row.text(SystemShortName)};
        game.appSystemId = system.id;
        game.systemRealName = system.realName;
        game.systemFolderName = system.folderName;
        game.systemShortName = system.shortName;
    }

    void readDetails(DatabaseGameModel& game) const {
        // The scraped name comes first, then an app's own title; otherwise the filename set in
        // `read` stays.
        if (!row.isNull(ScrapedName))
            game.realName = game.screenscraperRealName = row.text(ScrapedName);
        else if (system.folderName == u"android" && !row.isNull(TitleName))
            game.realName = game.titleName;
        if (!row.isNull(Rating))
            game.rating = row.real(Rating);
        game.year = row.text(Year);
        game.developer = row.text(Developer);
        game.publisher = row.text(Publisher);
        game.genre = row.text(Genre);
        game.players = row.text(Players);
        if (!withDescriptions)
            return;

        // In the order of the description columns: "en" is read from index 22 and "pt" from 27.
        static const std::array<QString, 6> languages{"en", "es", "fr", "de", "it", "pt"};
        int column = FirstDescription;
        for (const QString& language : languages) {
            if (!row.isNull(column))
                game.descriptions.entries.append({language, row.text(column)});
            ++column;
        }
    }

    const Statement& row;
    const bool withDescriptions;
    SystemTexts system;
};

using GameSink = std::function<void(DatabaseGameModel&&)>;

// `clauses` holds everything after the joins, from WHERE on, with one placeholder for each of
// `arguments` in the same order. `take` runs while the statement is still open.
void selectGames(DatabaseAdapter& db, const QString& clauses, const QVariantList& arguments,
                 const GameSink& take, bool withDescriptions = true) {
    Statement rows = db.prepare(QString(kGameColumns) + (withDescriptions ? kDescriptionColumns : "") +
                                kFromGames + clauses);
    GameReader reader(rows, withDescriptions);
    for (rows.bindList(arguments); rows.step();)
        take(reader.read());
}

// The sink refers to `games`, so the list must outlive it.
GameSink appendTo(QList<DatabaseGameModel>& games) {
    return [&games](DatabaseGameModel&& game) { games.append(std::move(game)); };
}

/// Sorts small keys and moves each record once: SQLite would copy every row, descriptions and all.
QList<DatabaseGameModel> inListOrder(QList<DatabaseGameModel> games) {
    struct Key {
        bool isOrdinary;
        QByteArray name;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(games.size());
    // `toLower` on a QByteArray changes ASCII letters only. "Zelda" and "zelda" compare equal,
    // while "Élan" comes after both, because its first UTF-8 byte is above "z".
    for (qsizetype index = 0; const DatabaseGameModel& game : std::as_const(games))
        keys.push_back({!game.isFavorite, game.realName.toUtf8().toLower(), index++});
    // False sorts before true, which puts favourites first. Being stable, the sort leaves games
    // with equal names in the order they were read.
    std::ranges::stable_sort(keys, [](const Key& a, const Key& b) {
        return a.isOrdinary != b.isOrdinary ? b.isOrdinary : a.name < b.name;
    });

    QList<DatabaseGameModel> sorted;
    sorted.reserve(games.size());
    // Each index occurs in one key, so no record is moved from twice.
    for (const Key& key : keys)
        sorted.append(std::move(games[key.index]));
    return sorted;
}

} // namespace

void forEachGame(DatabaseAdapter& db, const GameFilter& filter, const GameSink& take) {
    // The constant condition lets each filter append its own AND. Arguments must be added in the
    // same order as their placeholders.
    QString condition = "WHERE 1";
    QVariantList arguments;
    if (!filter.systemId.isEmpty()) {
        condition += " AND ur.app_system_id = ?";
        arguments.append(filter.systemId);
    }
    if (filter.favoritesOnly)
        condition += " AND ur.is_favorite = 1 AND s.folder_name NOT IN ('android', 'music')";
    // The end is exclusive, so neighbouring ranges share no row: {5, 41} can be split into {5, 23}
    // and {23, 41}. Rows of other systems may lie within a range, so `systemId` is still needed to
    // keep them out.
    if (filter.rowIds) {
        condition += " AND ur.rowid >= ? AND ur.rowid < ?";
        arguments << filter.rowIds->first << filter.rowIds->second;
    }
    selectGames(db, condition, arguments, take, filter.descriptions);
}

std::pair<qint64, qint64> rowIdsOf(DatabaseAdapter& db, const QString& systemId) {
    // Apart, each is one step down the system's index.
    Statement span = db.prepare("SELECT (SELECT MIN(rowid) FROM user_roms WHERE app_system_id = ?1), "
                                "(SELECT MAX(rowid) + 1 FROM user_roms WHERE app_system_id = ?1)");
    span.bind(systemId);
    // A SELECT without FROM yields a row even for a system without games; the NULL from MIN is
    // what tells that case. {0, 0} then selects nothing as a range.
    if (!span.step() || span.isNull(0))
        return {0, 0};
    return {span.integer(0), span.integer(1)};
}

QList<DatabaseGameModel> readGames(DatabaseAdapter& db, const GameFilter& filter) {
    QList<DatabaseGameModel> games;
    forEachGame(db, filter, appendTo(games));
    // Moved, so that the list is not shared and sorting it copies no records.
    return inListOrder(std::move(games));
}

QList<DatabaseGameModel> readRecentlyPlayedGames(DatabaseAdapter& db, int count) {
    // 'now' is shut out because `julianday` would read it as the current time. The outer ORDER BY
    // repeats the inner one, since IN only picks the rows and promises no order.
    QList<DatabaseGameModel> games;
    // In the terms of idx_user_roms_last_played, so that SQLite reads only the rows that it returns.
    selectGames(db, R"(WHERE ur.rowid IN (SELECT rowid FROM user_roms
                                          WHERE lower(last_played) <> 'now' AND julianday(last_played) IS NOT NULL
                                          ORDER BY julianday(last_played) DESC LIMIT ?)
                       ORDER BY julianday(ur.last_played) DESC)",
                {count}, appendTo(games));
    return games;
}

// Counts in SQL without building records. Favourite apps are included here, whereas
// `favoritesOnly` leaves them out.
int countFavorites(DatabaseAdapter& db) {
    return db.queryValue("SELECT COUNT(*) FROM user_roms WHERE is_favorite = 1 AND app_system_id != 'music'")
        .toInt();
}

std::optional<DatabaseGameModel> getSingleGame(const QString& systemId, const QString& filename,
                                               const QString& romPath) {
    // LIMIT 1 means that the sink runs at most once; without a match it does not run and the
    // result stays empty.
    std::optional<DatabaseGameModel> found;
    // The "+" makes SQLite look the name up, where it might otherwise walk all the system's games.
    selectGames(getDatabase(),
                "WHERE +ur.app_system_id = ? AND ur.filename = ? AND ? IN ('', ur.rom_path) LIMIT 1",
                {systemId, filename, romPath}, [&](DatabaseGameModel&& game) { found = std::move(game); });
    return found;
}

QString getLocalizedGameDescription(const QString& filename, const QString& systemId) {
    const auto game = getSingleGame(systemId, filename);
    return game ? game->getDescriptionForLanguage(getScraperPreferredLanguage()) : QString();
}

QString getScraperPreferredLanguage() {
    try {
        // `textOf` supplies "en" for a missing value, and the handler below does so for a failed
        // query, so callers need not expect a database exception from here.
        return textOf(getDatabase().queryValue(
                          "SELECT preferred_language FROM user_screenscraper_credentials WHERE id = 1"),
                      "en");
    } catch (const std::exception& error) {
        LoggerService::d("Failed to retrieve preferred language from database, error: " + errorText(error));
        return "en";
    }
}

} // namespace lb::SqliteService
