/*
 * Reads and changes single rows of user_roms, and deletes one or many. A row is found either by
 * its ROM path or by system id and file name, and the two small update helpers hold these two
 * conditions for most of the setters. Callers that know only a system's folder name have it turned
 * into the id first. Changes that touch several rows or tables together, such as a favourite and
 * the favourites system, run in one transaction so that they cannot come apart.
 */
#include "data/game_rows.h"

#include "base/time_format.h"
#include "data/detected_systems.h"
#include "data/game_lists.h"
#include "data/kept_games.h"
#include "data/rom_folders.h"
#include "data/sqlite_service.h"
#include "data/system_catalogue.h"

#include <algorithm>

namespace lb::SqliteService {
namespace {

// The "+" makes SQLite look the name up, where it might otherwise walk all the system's games.
constexpr auto kByName = "+app_system_id = ? AND filename = ?";

void updateByPath(const QString& romPath, const ColumnValues& values) {
    getDatabase().update("user_roms", values, "rom_path = ?", {romPath});
}

// Namesakes in different folders of one system share this key, so one call may change several
// rows.
void updateByName(const QString& systemId, const QString& filename, const ColumnValues& values) {
    getDatabase().update("user_roms", values, kByName, {systemId, filename});
}

} // namespace

void recordRomPlayed(const QString& romPath) {
    updateByPath(romPath, {{"last_played", timestampNow()}});
}

QVariant getRomLastPlayed(const QString& romPath) {
    return getDatabase().queryValue("SELECT last_played FROM user_roms WHERE rom_path = ?", {romPath});
}

// Takes the value just as getRomLastPlayed returned it, so a null puts the game back to never
// played.
void restoreRomLastPlayed(const QString& romPath, const QVariant& stored) {
    updateByPath(romPath, {{"last_played", stored}});
}

void updatePlayTime(const QString& romPath, qint64 seconds) {
    // A play_time that is no integer counts as 0, since adding to NULL would give NULL: 3600 plus
    // 120 gives 3720, NULL plus 120 gives 120. The table name goes in as text because SQL cannot
    // bind one.
    constexpr auto kAddTime = R"(UPDATE %1
                                 SET play_time = IIF(typeof(play_time) = 'integer', play_time, 0) + ?, last_played = ?
                                 WHERE rom_path = ?)";
    // Time that waited for a write may find its game gone from the list: then it goes with what is kept of
    // the game, which gets it back when the game is found again.
    for (const char* table : {"user_roms", "user_kept_games"}) {
        // The kept row gets the time only when no listed row took it, so the time is not counted
        // twice. If neither table has the path, nothing is stored.
        if (getDatabase().rawUpdate(QString(kAddTime).arg(table), {seconds, timestampNow(), romPath}) > 0)
            return;
    }
}

void resetRomPlayTime(const QString& systemFolderName, const QString& filename, const QString& romPath) {
    const ColumnValues neverPlayed{{"play_time", 0}, {"last_played", QVariant()}};
    if (romPath.isEmpty())
        updateByName(getSystemByFolderName(systemFolderName).id, filename, neverPlayed);
    else
        updateByPath(romPath, neverPlayed);
}

// The flag is flipped, read back and matched with the detected systems in one transaction. The
// result stays empty if the path has no row.
std::optional<bool> toggleRomFavorite(const QString& romPath) {
    DatabaseAdapter& db = getDatabase();
    std::optional<bool> listed;
    db.transaction([&] {
        // IS NOT treats NULL as a plain value, so NULL and 0 both become 1, and 1 becomes 0; with
        // <> a NULL would stay NULL.
        if (!db.rawUpdate("UPDATE user_roms SET is_favorite = (is_favorite IS NOT 1) WHERE rom_path = ?",
                          {romPath}))
            return;
        if (isOne(db.queryValue("SELECT is_favorite FROM user_roms WHERE rom_path = ?", {romPath}))) {
            addDetectedSystem("favorites", "favorites");
            listed = true;
        } else if (countFavorites(db) == 0) {
            removeDetectedSystem("favorites");
            listed = false;
        } else {
            // Another game is a favourite, which is what lists the system.
            listed = true;
        }
    });
    return listed;
}

void updateRomCloudSyncEnabled(const QString& systemFolderName, const QString& filename, bool enabled) {
    updateByName(getSystemByFolderName(systemFolderName).id, filename, {{"cloud_sync_enabled", enabled}});
}

bool isRomCloudSyncEnabled(const QString& systemFolderName, const QString& filename) {
    const auto row =
        getDatabase().queryRow(QString("SELECT cloud_sync_enabled FROM user_roms WHERE ") + kByName,
                               {getSystemByFolderName(systemFolderName).id, filename});
    // A game without a stored setting counts as enabled, but a game without a row does not.
    return row && integerOf(row->first()).value_or(1) == 1;
}

void updateBox2dAspectRatio(const QString& systemId, const QString& filename, const QString& ratio) {
    updateByName(systemId, filename, {{"box2d_aspect_ratio", ratio}});
}

void updateRomRaHash(const QString& romPath, const QString& hash) {
    updateByPath(romPath, {{"ra_hash", hash}});
}

QString getRomRaHash(const QString& romPath) {
    return textOf(getDatabase().queryValue("SELECT ra_hash FROM user_roms WHERE rom_path = ?", {romPath}));
}

std::optional<int> getRetroAchievementsGameIdByHash(const QString& hash, const QString& consoleId) {
    return intOf(getDatabase().queryValue(
        "SELECT game_id FROM app_ra_game_list WHERE hash COLLATE NOCASE = ? AND console_id = ? LIMIT 1",
        {hash, consoleId}));
}

void deleteGame(const QString& systemId, const QString& filename, const QString& romPath) {
    DatabaseAdapter& db = getDatabase();
    db.transaction([&] {
        // The row goes before the check below, which would otherwise find this very game and keep
        // its metadata for good.
        db.remove("user_roms", "rom_path = ?", {romPath});
        if (!db.queryRow(QString("SELECT 1 FROM user_roms WHERE ") + kByName, {systemId, filename}))
            db.remove("user_screenscraper_metadata", "app_system_id = ? AND filename = ?",
                      {systemId, filename});
        // The player deleted the file too, so the game is not to come back with its past.
        KeptGames::forget(db, systemId, filename, romPath);
    });
}

int deleteRomsByFolderPath(const QString& folder, const QStringList& sparedFolders) {
    QStringList paths = getDatabase().prepare("SELECT rom_path FROM user_roms").texts();
    // What leaves this list keeps its row. With folder /roms/a and /roms/a/b spared, /roms/a/x.zip
    // is deleted and /roms/a/b/y.zip stays.
    paths.removeIf(
        [&](const QString& path) { return !isInFolder(path, folder) || isInAnyFolder(path, sparedFolders); });
    deleteRoms(paths);
    return paths.size();
}

void deleteRoms(const QStringList& romPaths) {
    DatabaseAdapter& db = getDatabase();
    // Prepared once and run again for each path, inside one transaction, so that a failure midway
    // takes back the earlier deletions.
    Statement remove = db.prepare("DELETE FROM user_roms WHERE rom_path = ?");
    db.transaction([&] {
        for (const QString& path : romPaths)
            remove.run(path);
    });
}

} // namespace lb::SqliteService
