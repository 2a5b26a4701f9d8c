/*
 * Builds the steps for versions 68 to 99. Up to 94 they mostly add columns, above all to
 * user_config; from 95 on they run SQL scripts that create tables, triggers and indexes.
 * versionsFrom68 only describes the work: addSettings, addColumns, inOrder and runSql return
 * actions that touch nothing until they are given a database, while addPreferFileName and
 * renameThemeToPalette look at the schema first and then choose. The triggers outlive their step:
 * they stay in the database and act on later writes, whichever code makes them.
 */
#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

// Columns that a second step adds again, for the releases that missed the first.
constexpr auto kSortBy = "system_sort_by TEXT DEFAULT 'alphabetical'";
// Each definition is a column name, a type and a default, as SQLite takes them after ADD COLUMN.
// Rows that already exist then read the default, here 'asc'.
constexpr auto kSortOrder = "system_sort_order TEXT DEFAULT 'asc'";
// This and the next three are first added by versions 72, 73, 75 and 76, and version 77 goes
// through all four again. Sharing the text gives both routes the same type and default.
constexpr auto kAppLanguage = "app_language TEXT DEFAULT 'en'";
constexpr auto kActiveTheme = "active_theme TEXT DEFAULT ''";
constexpr auto kHideRecentCard = "hide_recent_card INTEGER DEFAULT 0";
constexpr auto kSyncProvider = "active_sync_provider TEXT DEFAULT 'luxsync'";
// A text value with the default 'M', not a number, despite the name. Versions 83 and 84 both use
// it, as 88 and 89 do the next one.
constexpr auto kSystemGridColumns = "system_grid_columns TEXT DEFAULT 'M'";
constexpr auto kGameGridColumns = "game_grid_columns TEXT DEFAULT 'M'";

// Copied, not shared: a step spells out the tables and triggers as they were at its version.
constexpr auto kKeptGamesAt95 = R"sql(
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

// Returns an action bound to user_config and does nothing yet: inside the list it is stored, while
// renameThemeToPalette calls it at once with (db). The log argument sets the wording, in which
// {column} stands for the column's name.
Action addSettings(const QStringList& definitions, ColumnLog log = kAddedTo) {
    return addColumns("user_config", definitions, log);
}

void addPreferFileName(DatabaseAdapter& db) {
    // A missing table ends the step with a warning and a normal return, not an exception.
    if (!db.hasTable("user_system_settings"))
        return LoggerService::w("Migration v69: user_system_settings table does not exist, skipping");
    // The second pair of parentheses runs the action that addColumns returns. Without it the line
    // would compile and add nothing.
    addColumns("user_system_settings", {"prefer_file_name INTEGER DEFAULT 0"}, kAddedToOrExists)(db);
    LoggerService::i("Migration v69 completed");
}

// Covers four states. With only theme_name, the column is renamed and a stored 'dark' is then read
// as palette_name 'dark'. With neither, palette_name is added with the default 'system'. With
// palette_name present, alone or beside theme_name, there is nothing to rename, and an old
// theme_name stays where it is.
void renameThemeToPalette(DatabaseAdapter& db) {
    const QStringList columns = db.columnNames("user_config");
    // Both tests are needed: SQLite refuses to rename a column that does not exist, and also to
    // give it a name the table already uses.
    if (!columns.contains("theme_name") || columns.contains("palette_name"))
        return addSettings({"palette_name TEXT DEFAULT 'system'"})(db);
    // Renaming keeps the value in each row, which adding a new column and dropping the old one
    // would not do by itself.
    db.execute("ALTER TABLE user_config RENAME COLUMN theme_name TO palette_name");
    LoggerService::i("Column theme_name renamed to palette_name in user_config");
}

// The key allows one entry per system_folder and romname, so a second conflict for the same game
// has to replace or update the first. kept_by falls back to an empty text, never null. In the last
// line the first parenthesis closes the table and the second belongs to the end of the raw string.
constexpr auto kSaveConflictsAt96 = R"sql(
CREATE TABLE IF NOT EXISTS user_save_conflicts (
    system_folder TEXT NOT NULL,
    romname TEXT NOT NULL,
    kept_folder TEXT NOT NULL,
    kept_by TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (system_folder, romname)
))sql";

// An empty app_catalogue_stamp means that something changed since the stamp was written: any row
// inserted, updated or deleted in the four app_ tables or in user_emulator_config clears it. A
// writer must therefore store the stamp after its own changes, or they wipe it. For user_roms the
// triggers are narrower: a new play time or a scanned game without an emulator leaves the stamp,
// while setting either emulator column clears it, even to the same value. A new table that feeds
// the catalogue needs its own three triggers.
constexpr auto kCatalogueStampAt97 = R"sql(
CREATE TABLE IF NOT EXISTS app_catalogue_stamp (stamp TEXT NOT NULL);
CREATE TRIGGER IF NOT EXISTS app_systems_insert_unstamps AFTER INSERT ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_systems_update_unstamps AFTER UPDATE ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_systems_delete_unstamps AFTER DELETE ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_insert_unstamps AFTER INSERT ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_update_unstamps AFTER UPDATE ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_delete_unstamps AFTER DELETE ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_insert_unstamps AFTER INSERT ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_update_unstamps AFTER UPDATE ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_delete_unstamps AFTER DELETE ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_insert_unstamps AFTER INSERT ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_update_unstamps AFTER UPDATE ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_delete_unstamps AFTER DELETE ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_insert_unstamps AFTER INSERT ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_update_unstamps AFTER UPDATE ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_delete_unstamps AFTER DELETE ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_roms_emulator_choice_unstamps
AFTER UPDATE OF app_emulator_unique_id, app_emulator_os_id ON user_roms
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_roms_insert_with_emulator_unstamps AFTER INSERT ON user_roms
WHEN NEW.app_emulator_unique_id IS NOT NULL
BEGIN DELETE FROM app_catalogue_stamp; END;
)sql";

// Indexes the time as a number, so '2024-05-01 12:00:00' and the same time written with a T both
// become 2460432.0. SQLite rejects julianday('now') in an index because its result changes, so
// such rows are excluded first, with lower() catching 'NOW'. Null and unreadable dates are left
// out too. A query can use the index only if it has the same julianday(last_played) expression and
// conditions that imply this WHERE.
constexpr auto kLastPlayedIndexAt98 = R"sql(
CREATE INDEX IF NOT EXISTS idx_user_roms_last_played ON user_roms(julianday(last_played))
    WHERE lower(last_played) <> 'now' AND julianday(last_played) IS NOT NULL)sql";

// A scanned game's row then adds no entry to them, which a first scan of 50,000 games notices.
constexpr auto kPartialIndexesAt99 = R"sql(
DROP INDEX IF EXISTS idx_user_roms_ra_hash;
DROP INDEX IF EXISTS idx_user_roms_ss_hash;
DROP INDEX IF EXISTS idx_user_roms_is_favorite;
DROP INDEX IF EXISTS idx_user_roms_id_ra;
CREATE INDEX idx_user_roms_ra_hash ON user_roms(ra_hash) WHERE ra_hash IS NOT NULL;
CREATE INDEX idx_user_roms_ss_hash ON user_roms(ss_hash) WHERE ss_hash IS NOT NULL;
CREATE INDEX idx_user_roms_is_favorite ON user_roms(is_favorite) WHERE is_favorite = 1;
CREATE INDEX idx_user_roms_id_ra ON user_roms(id_ra) WHERE id_ra IS NOT NULL)sql";

} // namespace

// Keep the versions ascending and the old entries as they are, since a later step may count on an
// earlier one. Repeated pairs such as 70 and 71, or 83 and 84, are deliberate: the second catches
// databases that lack the column. Version 97 can create its triggers only if every table they
// watch exists, and 98 and 99 likewise need user_roms.
QList<Migration> versionsFrom68() {
    // The triggers of version 95 name their columns one by one, so a column added to user_roms
    // later is not kept until a further step extends both the table and the trigger. rom_path
    // compares without case: deleting 'a/Mario.sfc' replaces a copy kept for 'a/mario.sfc'.
    // kept_at is not listed and so takes the time of the deletion. Version 99 drops its four
    // indexes before creating them, because IF NOT EXISTS would leave a full index of the same
    // name in place.
    return {
        {68, "Ensuring user_config columns are up to date",
         addSettings({"bartop_exit_poweroff INTEGER DEFAULT 0", "scan_on_startup INTEGER DEFAULT 1",
                      "hide_bottom_screen INTEGER DEFAULT 0", "sfx_enabled INTEGER DEFAULT 1"},
                     kAdded),
         "completed"},
        {69, "Adding prefer_file_name to user_system_settings", addPreferFileName},
        {70, "Adding system sorting preferences to user_config", addSettings({kSortBy, kSortOrder}),
         "completed"},
        {71, "Ensure system sorting columns exist (fix for devices that skipped v70 migration)",
         addSettings({kSortBy, kSortOrder}), "completed"},
        {72, "Add app_language column to user_config", addSettings({kAppLanguage}), "completed"},
        {73, "Add custom_logo_path to user_system_settings and active_theme to user_config",
         inOrder(
             {addColumns("user_system_settings", {"custom_logo_path TEXT"}), addSettings({kActiveTheme})}),
         "completed"},
        {74, "Add manufacturer and type columns to app_systems",
         addColumns("app_systems", {"manufacturer TEXT", "type TEXT"}), "completed"},
        {75, "Add is_hidden to user_detected_systems and hide_recent_card to user_config",
         inOrder({addColumns("user_detected_systems", {"is_hidden INTEGER DEFAULT 0"}),
                  addSettings({kHideRecentCard})}),
         "completed"},
        {76, "Add active_sync_provider column to user_config", addSettings({kSyncProvider}), "completed"},
        {77, "Ensure all user_config columns exist",
         addSettings({kAppLanguage, kActiveTheme, kHideRecentCard, kSyncProvider}), "completed"},
        {78, "Add systems_version to user_config", addSettings({"systems_version TEXT DEFAULT ''"}),
         "completed"},
        {79, "Add lanternbay_app_version to user_config",
         addSettings({"lanternbay_app_version TEXT DEFAULT ''"}), "completed"},
        {80, "Add auto_update_app and auto_update_systems to user_config",
         addSettings({"auto_update_app INTEGER DEFAULT 1", "auto_update_systems INTEGER DEFAULT 1"}),
         "completed"},
        {81, "Rename theme_name to palette_name in user_config", renameThemeToPalette, "completed"},
        {82, "Adding ignore_hidden_files to user_config",
         addSettings({"ignore_hidden_files INTEGER DEFAULT 1"}, kAddedOrExists)},
        {83, "Adding system_grid_columns to user_config", addSettings({kSystemGridColumns}, kAddedOrExists)},
        {84, "Ensuring system_grid_columns exists in user_config",
         addSettings({kSystemGridColumns}, {"Column {column} added via v84", kAlreadyExists})},
        {85, "Adding region_priority to user_screenscraper_config",
         addColumns(
             "user_screenscraper_config",
             {R"(region_priority TEXT DEFAULT '["wor","us","eu","jp","sp","fr","de","it","kr","cn"]')"},
             {"Column {column} added via v85", kAlreadyExists})},
        {86, "Adding scrape_media_types to user_screenscraper_config",
         addColumns("user_screenscraper_config",
                    {R"(scrape_media_types TEXT DEFAULT '["fanart","ss","wheel","box2D","video"]')"},
                    {"Column {column} added via v86", kAlreadyExists})},
        {87, "Adding box2d_aspect_ratio to user_roms",
         addColumns("user_roms", {"box2d_aspect_ratio TEXT"},
                    {"Column {column} added via v87", kAlreadyExists})},
        {88, "Adding game_grid_columns to user_config",
         addSettings({kGameGridColumns}, {"Column {column} added via v88", kAlreadyExists})},
        {89, "Ensuring game_grid_columns in user_config",
         addSettings({kGameGridColumns}, {"Column {column} added via v89", kAlreadyExists})},
        {90, "Adding use_12_hour_clock to user_config",
         addSettings({"use_12_hour_clock INTEGER DEFAULT 0"},
                     {"Column {column} added via v90", kAlreadyExists})},
        {91, "Adding dock columns to user_config",
         addSettings(
             {"dock_apps TEXT", "dock_enabled INTEGER DEFAULT 1", "dock_slot_count INTEGER DEFAULT 3"},
             {"Column {column} added via v91"})},
        {92, "Adding dim columns to user_config",
         addSettings({"now_playing_dim_delay INTEGER DEFAULT 3", "now_playing_dim_level INTEGER DEFAULT 100",
                      "fanart_dim_level INTEGER DEFAULT 25"},
                     {"Column {column} added via v92"})},
        {93, "Adding is_default_core to app_emulators",
         addColumns("app_emulators", {"is_default_core INTEGER NOT NULL DEFAULT 0"},
                    {"Column {column} added via v93", kAlreadyExists})},
        {94, "Adding game_carousel_card_style to user_config",
         addSettings({"game_carousel_card_style TEXT DEFAULT 'fanart'"},
                     {"Column {column} added via v94", kAlreadyExists})},
        {95, "Keeping what the player made about games that leave the list",
         runSql(kKeptGamesAt95, "Migration v95: user_kept_games and its triggers created"), "completed"},
        {96, "Keeping the save versions that lost a conflict until the player has seen them",
         runSql(kSaveConflictsAt96, "Migration v96: user_save_conflicts created"), "completed"},
        {97, "Remembering what the catalogue was last rebuilt from",
         runSql(kCatalogueStampAt97, "Migration v97: app_catalogue_stamp and its triggers created"),
         "completed"},
        {98, "Finding the recently played games without walking the library",
         runSql(kLastPlayedIndexAt98, "Migration v98: idx_user_roms_last_played created"), "completed"},
        {99, "Indexing only the games that have a hash, an achievements id or a favourite",
         runSql(kPartialIndexesAt99, "Migration v99: four indexes of user_roms made partial"), "completed"},
    };
}

} // namespace lb::SqliteMigrations
