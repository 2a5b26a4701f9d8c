#include "data/kept_games.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace lb::KeptGames {
namespace {

// Triggers rather than calls, so that no road that deletes a game can forget to keep it: a cascade from
// `app_systems` runs no code of ours. Neither table refers to another, so no cascade reaches them.
// Giving back is a call of the scan instead, since a trigger on every insert would slow a first scan by
// a sixth.
constexpr auto kTablesAndTriggers = R"sql(
CREATE TABLE IF NOT EXISTS user_kept_games (
    rom_path TEXT PRIMARY KEY COLLATE NOCASE,
    app_system_id TEXT NOT NULL,
    filename TEXT NOT NULL,
    app_emulator_unique_id TEXT,
    app_emulator_os_id INTEGER,
    app_alternative_emulators_id INTEGER,
    virtual_folder_name TEXT,
    ra_hash TEXT,
    ss_hash TEXT,
    id_ra INTEGER,
    is_favorite INTEGER,
    play_time INTEGER,
    last_played TEXT,
    cloud_sync_enabled INTEGER,
    title_id TEXT,
    title_name TEXT,
    description TEXT,
    year TEXT,
    developer TEXT,
    publisher TEXT,
    genre TEXT,
    players TEXT,
    box2d_aspect_ratio TEXT,
    created_at TEXT,
    kept_at TEXT DEFAULT CURRENT_TIMESTAMP
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS user_kept_screenscraper_metadata (
    app_system_id TEXT NOT NULL,
    filename TEXT NOT NULL COLLATE NOCASE,
    id_ra INTEGER,
    real_name TEXT,
    description_en TEXT,
    description_es TEXT,
    description_fr TEXT,
    description_de TEXT,
    description_it TEXT,
    description_pt TEXT,
    rating REAL,
    release_date TEXT,
    developer TEXT,
    publisher TEXT,
    genre TEXT,
    players TEXT,
    is_fully_scraped INTEGER,
    updated_at TEXT,
    PRIMARY KEY (app_system_id, filename)
) WITHOUT ROWID;

CREATE TRIGGER IF NOT EXISTS user_roms_keep AFTER DELETE ON user_roms
BEGIN
    INSERT OR REPLACE INTO user_kept_games
        (rom_path, app_system_id, filename, app_emulator_unique_id, app_emulator_os_id,
         app_alternative_emulators_id, virtual_folder_name, ra_hash, ss_hash, id_ra, is_favorite, play_time,
         last_played, cloud_sync_enabled, title_id, title_name, description, year, developer, publisher, genre,
         players, box2d_aspect_ratio, created_at)
    VALUES (OLD.rom_path, OLD.app_system_id, OLD.filename, OLD.app_emulator_unique_id, OLD.app_emulator_os_id,
            OLD.app_alternative_emulators_id, OLD.virtual_folder_name, OLD.ra_hash, OLD.ss_hash, OLD.id_ra,
            OLD.is_favorite, OLD.play_time, OLD.last_played, OLD.cloud_sync_enabled, OLD.title_id,
            OLD.title_name, OLD.description, OLD.year, OLD.developer, OLD.publisher, OLD.genre, OLD.players,
            OLD.box2d_aspect_ratio, OLD.created_at);
END;

CREATE TRIGGER IF NOT EXISTS user_screenscraper_metadata_keep AFTER DELETE ON user_screenscraper_metadata
BEGIN
    INSERT OR REPLACE INTO user_kept_screenscraper_metadata
        (app_system_id, filename, id_ra, real_name, description_en, description_es, description_fr,
         description_de, description_it, description_pt, rating, release_date, developer, publisher, genre,
         players, is_fully_scraped, updated_at)
    VALUES (OLD.app_system_id, OLD.filename, OLD.id_ra, OLD.real_name, OLD.description_en, OLD.description_es,
            OLD.description_fr, OLD.description_de, OLD.description_it, OLD.description_pt, OLD.rating,
            OLD.release_date, OLD.developer, OLD.publisher, OLD.genre, OLD.players, OLD.is_fully_scraped,
            OLD.updated_at);
END;

)sql";

// Each statement finds nothing to do unless something of the game was kept. The first ones take the path
// that the game was kept under, its system and file name, the others its path and the path it was kept under.
constexpr std::array kGiveBackByName{
    // Metadata comes back under the name that the file has now, which may differ in case.
    R"sql(
    INSERT OR IGNORE INTO user_screenscraper_metadata
        (app_system_id, filename, id_ra, real_name, description_en, description_es, description_fr,
         description_de, description_it, description_pt, rating, release_date, developer, publisher, genre,
         players, is_fully_scraped, updated_at)
    SELECT ?2, ?3, id_ra, real_name, description_en, description_es, description_fr, description_de,
           description_it, description_pt, rating, release_date, developer, publisher, genre, players,
           is_fully_scraped, updated_at
    FROM user_kept_screenscraper_metadata WHERE app_system_id = ?2 AND filename = ?3)sql",
    R"sql(
    DELETE FROM user_kept_screenscraper_metadata WHERE app_system_id = ?2 AND filename = ?3)sql",
    // A file renamed in case only left its metadata under the old name, which no game uses any more.
    R"sql(
    UPDATE user_screenscraper_metadata SET filename = ?3
    WHERE app_system_id = ?2
        AND filename = (SELECT filename FROM user_kept_games WHERE rom_path = ?1 AND app_system_id = ?2)
        AND NOT EXISTS (SELECT 1 FROM user_screenscraper_metadata WHERE app_system_id = ?2 AND filename = ?3)
        AND NOT EXISTS (SELECT 1 FROM user_roms
                        WHERE app_system_id = ?2 AND filename = user_screenscraper_metadata.filename))sql",
};

constexpr std::array kGiveBackByPath{
    R"sql(
    UPDATE user_roms
    SET (app_alternative_emulators_id, virtual_folder_name, ra_hash, ss_hash, id_ra, is_favorite, play_time,
         last_played, cloud_sync_enabled, title_id, title_name, description, year, developer, publisher, genre,
         players, box2d_aspect_ratio, created_at) =
        (SELECT k.app_alternative_emulators_id, k.virtual_folder_name, k.ra_hash, k.ss_hash, k.id_ra,
                k.is_favorite, k.play_time, k.last_played, k.cloud_sync_enabled,
                COALESCE(user_roms.title_id, k.title_id), COALESCE(user_roms.title_name, k.title_name),
                k.description, k.year, k.developer, k.publisher, k.genre, k.players, k.box2d_aspect_ratio,
                k.created_at
         FROM user_kept_games k WHERE k.rom_path = ?2)
    WHERE rom_path = ?1 AND EXISTS (SELECT 1 FROM user_kept_games WHERE rom_path = ?2))sql",
    // An emulator of another system, or one that the catalogue no longer has, would not start the game.
    R"sql(
    UPDATE user_roms
    SET (app_emulator_unique_id, app_emulator_os_id) =
        (SELECT app_emulator_unique_id, app_emulator_os_id FROM user_kept_games WHERE rom_path = ?2)
    WHERE rom_path = ?1
        AND EXISTS (SELECT 1 FROM user_kept_games k
                    JOIN app_emulators e
                        ON e.os_id = k.app_emulator_os_id AND e.unique_identifier = k.app_emulator_unique_id
                    WHERE k.rom_path = ?2 AND k.app_system_id = user_roms.app_system_id))sql",
    R"sql(
    DELETE FROM user_kept_games WHERE rom_path = ?2)sql",
};

} // namespace

void create(DatabaseAdapter& db) {
    db.execute(kTablesAndTriggers);
}

bool anyKept(const DatabaseAdapter& db) {
    return db
        .queryValue("SELECT EXISTS (SELECT 1 FROM user_kept_games) OR "
                    "EXISTS (SELECT 1 FROM user_kept_screenscraper_metadata)")
        .toBool();
}

GiveBack::GiveBack(const DatabaseAdapter& db) {
    for (const char* sql : kGiveBackByName)
        byName.push_back(db.prepare(sql));
    for (const char* sql : kGiveBackByPath)
        byPath.push_back(db.prepare(sql));
}

void GiveBack::run(const QString& romPath, const QString& keptPath, const QString& systemId,
                   const QString& filename) {
    for (Statement& statement : byName)
        statement.run(keptPath, systemId, filename);
    for (Statement& statement : byPath)
        statement.run(romPath, keptPath);
}

QHash<QString, QString> keptPaths(const DatabaseAdapter& db, const QSet<QString>& returning,
                                  const QStringList& leaving) {
    QHash<QString, QString> kept;
    for (const QString& path : returning)
        kept.insert(path, path);
    // SQLite tells apart the cases of letters beyond ASCII, so such a rename is matched here, by the folded
    // path, among the games that leave in this scan and those that left before.
    const auto hasCaseBeyondAscii = [](const QString& path) {
        return std::ranges::any_of(path,
                                   [](QChar c) { return c.unicode() > 0x7f && c.toLower() != c.toUpper(); });
    };
    if (std::ranges::none_of(returning, hasCaseBeyondAscii))
        return kept;
    QHash<QString, QString> byFolded;
    for (const QString& path : leaving + db.prepare("SELECT rom_path FROM user_kept_games").texts())
        byFolded.insert(path.toCaseFolded(), path);
    for (auto entry = kept.begin(); entry != kept.end(); ++entry)
        if (hasCaseBeyondAscii(entry.key()))
            entry.value() = byFolded.value(entry.key().toCaseFolded(), entry.key());
    return kept;
}

void forget(DatabaseAdapter& db, const QString& systemId, const QString& filename, const QString& romPath) {
    db.remove("user_kept_games", "rom_path = ?", {romPath});
    db.remove("user_kept_screenscraper_metadata", "app_system_id = ? AND filename = ?", {systemId, filename});
}

} // namespace lb::KeptGames
