/*
 * Holds the SQL text that gives a database its tables and indexes; the code that runs it decides
 * the order and the transaction. Each constant is a script of several statements, so it needs a
 * call that runs them all, not just the first. IF NOT EXISTS lets the scripts run again on a
 * filled file, but it compares names only: a changed column or index under an old name is passed
 * over there. The tables for ROM folders, sync state and scraper settings are created by their own
 * functions instead, as they must also exist before any upgrade.
 */
#pragma once

/// The statements behind `Schema::create`. A change here needs an upgrade step for existing files.
namespace lb::Schema {

// The catalogue: systems, with their folders, extensions and emulators hanging from them. Deleting
// a system takes those rows along, provided that foreign keys are switched on for the connection,
// as SQLite ignores the references otherwise. `folder_name` is unique across `app_systems`, but in
// `app_system_folders` only within one system, so two systems may both list "roms". An emulator is
// identified by operating system and identifier together: (1, 'x') and (2, 'x') are two rows,
// while a second (1, 'x') is refused. Anything that points to an emulator therefore needs both
// values.
inline constexpr auto kAppTables = R"sql(
CREATE TABLE IF NOT EXISTS app_os (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS app_systems (
    id TEXT PRIMARY KEY,
    screenscraper_id INTEGER,
    ra_id INTEGER,
    real_name TEXT NOT NULL,
    short_name TEXT,
    folder_name TEXT NOT NULL UNIQUE,
    launch_date DATE,
    description TEXT,
    manufacturer TEXT,
    type TEXT,
    color1 TEXT,
    color2 TEXT,
    luxsync_json TEXT
);
CREATE TABLE IF NOT EXISTS app_system_folders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    folder_name TEXT NOT NULL,
    UNIQUE(system_id, folder_name)
);
CREATE TABLE IF NOT EXISTS app_system_extensions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    extension TEXT NOT NULL,
    UNIQUE(system_id, extension)
);
CREATE TABLE IF NOT EXISTS app_emulators (
    unique_identifier TEXT NOT NULL,
    os_id INTEGER NOT NULL REFERENCES app_os(id) ON DELETE CASCADE,
    system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    is_standalone INTEGER NOT NULL DEFAULT 0,
    core_filename TEXT,
    is_default INTEGER NOT NULL DEFAULT 0,
    is_default_core INTEGER NOT NULL DEFAULT 0,
    is_ra_compatible INTEGER NOT NULL DEFAULT 0,
    android_package_name TEXT,
    android_activity_name TEXT,
    PRIMARY KEY (os_id, unique_identifier)
);
)sql";

// CHECK (id = 1) holds a table to a single row. `rom_path` is unique without regard to ASCII case,
// so "D:/Roms/A.zip" and "d:/roms/a.zip" are the same game. The emulator reference of a game is
// checked only when both of its columns are set; NULL in either means no check. Scraped metadata
// is found by system and file name, not by path, so games of one system with equal file names in
// different folders share a row, and removing a game's row leaves its metadata. Defaults also fill
// the old rows when `Schema::complete` adds a column.
inline constexpr auto kUserTables = R"sql(
CREATE TABLE IF NOT EXISTS user_config (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    last_scan TEXT,
    game_view_mode TEXT DEFAULT 'list',
    system_view_mode TEXT DEFAULT 'grid',
    palette_name TEXT DEFAULT 'system',
    video_sound INTEGER DEFAULT 1,
    ra_user TEXT,
    show_game_info INTEGER DEFAULT 0,
    is_fullscreen INTEGER DEFAULT 1,
    bartop_exit_poweroff INTEGER DEFAULT 0,
    scan_on_startup INTEGER DEFAULT 1,
    ignore_hidden_files INTEGER DEFAULT 1,
    setup_completed INTEGER DEFAULT 0,
    hide_bottom_screen INTEGER DEFAULT 0,
    sfx_enabled INTEGER DEFAULT 1,
    system_sort_by TEXT DEFAULT 'alphabetical',
    system_sort_order TEXT DEFAULT 'asc',
    app_language TEXT DEFAULT 'en',
    active_theme TEXT DEFAULT '',
    hide_recent_card INTEGER DEFAULT 0,
    active_sync_provider TEXT DEFAULT 'luxsync',
    systems_version TEXT DEFAULT '',
    lanternbay_app_version TEXT DEFAULT '',
    auto_update_app INTEGER DEFAULT 1,
    auto_update_systems INTEGER DEFAULT 1,
    system_grid_columns TEXT DEFAULT 'M',
    game_grid_columns TEXT DEFAULT 'M',
    use_12_hour_clock INTEGER DEFAULT 0,
    dock_apps TEXT,
    dock_enabled INTEGER DEFAULT 1,
    dock_slot_count INTEGER DEFAULT 3,
    now_playing_dim_delay INTEGER DEFAULT 3,
    now_playing_dim_level INTEGER DEFAULT 100,
    fanart_dim_level INTEGER DEFAULT 25,
    game_carousel_card_style TEXT DEFAULT 'fanart'
);
CREATE TABLE IF NOT EXISTS user_detected_systems (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    actual_folder_name TEXT,
    detected_at TEXT DEFAULT CURRENT_TIMESTAMP,
    is_hidden INTEGER DEFAULT 0,
    UNIQUE(app_system_id)
);
CREATE TABLE IF NOT EXISTS user_emulator_config (
    emulator_unique_id TEXT NOT NULL PRIMARY KEY,
    emulator_path TEXT NOT NULL,
    is_user_default INTEGER DEFAULT NULL,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS user_roms (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    app_emulator_unique_id TEXT,
    app_emulator_os_id INTEGER,
    app_alternative_emulators_id INTEGER,
    virtual_folder_name TEXT,
    filename TEXT NOT NULL,
    rom_path TEXT NOT NULL COLLATE NOCASE,
    ra_hash TEXT,
    ss_hash TEXT,
    id_ra INTEGER,
    is_favorite INTEGER DEFAULT 0,
    play_time INTEGER DEFAULT 0,
    last_played TEXT,
    cloud_sync_enabled INTEGER DEFAULT 1,
    title_id TEXT,
    title_name TEXT,
    description TEXT,
    year TEXT,
    developer TEXT,
    publisher TEXT,
    genre TEXT,
    players TEXT,
    box2d_aspect_ratio TEXT,
    created_at TEXT DEFAULT CURRENT_TIMESTAMP,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    FOREIGN KEY (app_emulator_os_id, app_emulator_unique_id) REFERENCES app_emulators(os_id, unique_identifier),
    UNIQUE(rom_path)
);
CREATE TABLE IF NOT EXISTS user_system_settings (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    recursive_scan INTEGER DEFAULT 1,
    hide_extension INTEGER DEFAULT 1,
    hide_parentheses INTEGER DEFAULT 1,
    hide_brackets INTEGER DEFAULT 1,
    custom_background_path TEXT,
    custom_logo_path TEXT,
    hide_logo INTEGER DEFAULT 0,
    prefer_file_name INTEGER DEFAULT 0,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    UNIQUE(app_system_id)
);
CREATE TABLE IF NOT EXISTS user_save_conflicts (
    system_folder TEXT NOT NULL,
    romname TEXT NOT NULL,
    kept_folder TEXT NOT NULL,
    kept_by TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (system_folder, romname)
);
CREATE TABLE IF NOT EXISTS user_screenscraper_credentials (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    username TEXT,
    password TEXT,
    user_id TEXT,
    level TEXT,
    contribution TEXT,
    maxthreads TEXT,
    requests_today INTEGER DEFAULT 0,
    max_requests_per_day INTEGER DEFAULT 0,
    requests_ko_today INTEGER DEFAULT 0,
    max_requests_ko_per_day INTEGER DEFAULT 0,
    max_download_speed INTEGER DEFAULT 0,
    visites INTEGER DEFAULT 0,
    last_visit TEXT,
    fav_region TEXT,
    preferred_language TEXT DEFAULT 'en',
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS user_screenscraper_metadata (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    filename TEXT NOT NULL,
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
    is_fully_scraped INTEGER DEFAULT 0,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    UNIQUE(app_system_id, filename)
);
CREATE TABLE IF NOT EXISTS user_screenscraper_system_config (
    app_system_id TEXT PRIMARY KEY REFERENCES app_systems(id) ON DELETE CASCADE,
    enabled BOOLEAN NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS user_screenscraper_system_metadata (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    system_name TEXT,
    manufacturer TEXT,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
    UNIQUE(app_system_id)
);
)sql";

/// The second table only remembers what the first was filled from, and is made again when it is missing.
inline constexpr auto kAchievementsTables = R"sql(
CREATE TABLE IF NOT EXISTS app_ra_game_list (
    id INTEGER,
    game_id INTEGER NOT NULL,
    title TEXT NOT NULL,
    console_id INTEGER NOT NULL,
    console_name TEXT NOT NULL,
    image_icon TEXT,
    num_achievements INTEGER NOT NULL DEFAULT 0,
    num_leaderboards INTEGER NOT NULL DEFAULT 0,
    points INTEGER NOT NULL DEFAULT 0,
    date_modified TEXT,
    forum_topic_id INTEGER,
    hash TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS app_ra_game_list_source (
    fingerprint TEXT NOT NULL
);
)sql";

// Run only once all the columns named here exist. The unique keys on (system_id, folder_name) and
// (app_system_id, filename) cannot be searched well by their second column alone, hence the
// separate indexes on those names. Marking a game as a favourite adds an entry to the partial
// index, and unmarking it takes the entry out. For the last played games, a query must use the
// same `julianday(last_played)` expression and conditions that imply the WHERE clause, or SQLite
// passes the index over. A NULL or unreadable time gives a NULL day, so such a row is left out.
inline constexpr auto kIndexes = R"sql(
-- Those of the hashes, the achievements id and the favourites hold only the rows that a query can ask for
-- (SQLite still uses them for "ra_hash = ?" and "is_favorite = 1"): a scanned game has none of these, so a
-- first scan writes no entry to them.
CREATE INDEX IF NOT EXISTS idx_user_roms_app_system_id ON user_roms(app_system_id);
CREATE INDEX IF NOT EXISTS idx_user_roms_ra_hash ON user_roms(ra_hash) WHERE ra_hash IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_user_roms_ss_hash ON user_roms(ss_hash) WHERE ss_hash IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_user_roms_filename ON user_roms(filename);
CREATE INDEX IF NOT EXISTS idx_user_roms_is_favorite ON user_roms(is_favorite) WHERE is_favorite = 1;
CREATE INDEX IF NOT EXISTS idx_user_roms_id_ra ON user_roms(id_ra) WHERE id_ra IS NOT NULL;
-- The recently played games, newest first, without walking the library. "now" is left out: SQLite refuses
-- to put the current time in an index, and would fail the write of such a row.
CREATE INDEX IF NOT EXISTS idx_user_roms_last_played ON user_roms(julianday(last_played))
    WHERE lower(last_played) <> 'now' AND julianday(last_played) IS NOT NULL;
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_filename
    ON user_screenscraper_metadata(filename);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_app_system_id
    ON user_screenscraper_metadata(app_system_id);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_developer
    ON user_screenscraper_metadata(developer);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_publisher
    ON user_screenscraper_metadata(publisher);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_genre ON user_screenscraper_metadata(genre);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_release_date
    ON user_screenscraper_metadata(release_date);
CREATE INDEX IF NOT EXISTS idx_user_screenscraper_metadata_is_fully_scraped
    ON user_screenscraper_metadata(is_fully_scraped);
CREATE INDEX IF NOT EXISTS idx_app_ra_game_list_console_id ON app_ra_game_list(console_id);
CREATE INDEX IF NOT EXISTS idx_app_ra_game_list_game_id ON app_ra_game_list(game_id);
CREATE INDEX IF NOT EXISTS idx_app_ra_game_list_hash ON app_ra_game_list(hash);
CREATE INDEX IF NOT EXISTS idx_app_ra_game_list_title ON app_ra_game_list(title);
CREATE INDEX IF NOT EXISTS idx_app_systems_folder_name ON app_systems(folder_name);
CREATE INDEX IF NOT EXISTS idx_system_folders_name ON app_system_folders(folder_name);
CREATE INDEX IF NOT EXISTS idx_user_emulator_config_is_user_default
    ON user_emulator_config(is_user_default);
)sql";

} // namespace lb::Schema
