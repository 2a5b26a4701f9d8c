#include "data/kept_games.h"

namespace lb::KeptGames {
namespace {

// Triggers rather than calls, so that no road that deletes a game can forget to keep it: a cascade from
// `app_systems` runs no code of ours. Neither table refers to another, so no cascade reaches them.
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

-- Both lookups go by primary key, so that a scan of new games pays next to nothing for this.
CREATE TRIGGER IF NOT EXISTS user_roms_give_back AFTER INSERT ON user_roms
WHEN EXISTS (SELECT 1 FROM user_kept_games WHERE rom_path = NEW.rom_path)
    OR EXISTS (SELECT 1 FROM user_kept_screenscraper_metadata
               WHERE app_system_id = NEW.app_system_id AND filename = NEW.filename)
BEGIN
    -- Metadata comes back under the name that the file has now, which may differ in case.
    INSERT OR IGNORE INTO user_screenscraper_metadata
        (app_system_id, filename, id_ra, real_name, description_en, description_es, description_fr,
         description_de, description_it, description_pt, rating, release_date, developer, publisher, genre,
         players, is_fully_scraped, updated_at)
    SELECT NEW.app_system_id, NEW.filename, id_ra, real_name, description_en, description_es, description_fr,
           description_de, description_it, description_pt, rating, release_date, developer, publisher, genre,
           players, is_fully_scraped, updated_at
    FROM user_kept_screenscraper_metadata WHERE app_system_id = NEW.app_system_id AND filename = NEW.filename;
    DELETE FROM user_kept_screenscraper_metadata
    WHERE app_system_id = NEW.app_system_id AND filename = NEW.filename;

    -- A file renamed in case only left its metadata under the old name, which no game uses any more.
    UPDATE user_screenscraper_metadata SET filename = NEW.filename
    WHERE app_system_id = NEW.app_system_id
        AND filename = (SELECT filename FROM user_kept_games
                        WHERE rom_path = NEW.rom_path AND app_system_id = NEW.app_system_id)
        AND NOT EXISTS (SELECT 1 FROM user_screenscraper_metadata
                        WHERE app_system_id = NEW.app_system_id AND filename = NEW.filename)
        AND NOT EXISTS (SELECT 1 FROM user_roms
                        WHERE app_system_id = NEW.app_system_id
                            AND filename = user_screenscraper_metadata.filename);

    UPDATE user_roms
    SET (app_alternative_emulators_id, virtual_folder_name, ra_hash, ss_hash, id_ra, is_favorite, play_time,
         last_played, cloud_sync_enabled, title_id, title_name, description, year, developer, publisher, genre,
         players, box2d_aspect_ratio, created_at) =
        (SELECT app_alternative_emulators_id, virtual_folder_name, ra_hash, ss_hash, id_ra, is_favorite,
                play_time, last_played, cloud_sync_enabled, COALESCE(NEW.title_id, title_id),
                COALESCE(NEW.title_name, title_name), description, year, developer, publisher, genre, players,
                box2d_aspect_ratio, created_at
         FROM user_kept_games WHERE rom_path = NEW.rom_path)
    WHERE rowid = NEW.rowid AND EXISTS (SELECT 1 FROM user_kept_games WHERE rom_path = NEW.rom_path);

    -- An emulator of another system, or one that the catalogue no longer has, would not start the game.
    UPDATE user_roms
    SET (app_emulator_unique_id, app_emulator_os_id) =
        (SELECT app_emulator_unique_id, app_emulator_os_id FROM user_kept_games WHERE rom_path = NEW.rom_path)
    WHERE rowid = NEW.rowid
        AND EXISTS (SELECT 1 FROM user_kept_games k
                    JOIN app_emulators e
                        ON e.os_id = k.app_emulator_os_id AND e.unique_identifier = k.app_emulator_unique_id
                    WHERE k.rom_path = NEW.rom_path AND k.app_system_id = NEW.app_system_id);

    DELETE FROM user_kept_games WHERE rom_path = NEW.rom_path;
END;
)sql";

} // namespace

void create(DatabaseAdapter& db) {
    db.execute(kTablesAndTriggers);
}

void forget(DatabaseAdapter& db, const QString& systemId, const QString& filename, const QString& romPath) {
    db.remove("user_kept_games", "rom_path = ?", {romPath});
    db.remove("user_kept_screenscraper_metadata", "app_system_id = ? AND filename = ?", {systemId, filename});
}

} // namespace lb::KeptGames
