-- Text ids throughout, with the "All" system still under its number, and a desktop ROM folder beside one
-- of the other platform's.
PRAGMA user_version = 52;

CREATE TABLE app_os (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE app_systems (
    id TEXT PRIMARY KEY, screenscraper_id INTEGER, ra_id INTEGER, real_name TEXT NOT NULL,
    folder_name TEXT NOT NULL, launch_date TEXT, description TEXT);
CREATE TABLE app_system_folders (
    id INTEGER PRIMARY KEY, system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, folder_name TEXT);
CREATE TABLE app_system_extensions (
    id INTEGER PRIMARY KEY, system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, extension TEXT);
CREATE TABLE app_emulators (
    unique_identifier TEXT NOT NULL, os_id INTEGER NOT NULL, system_id TEXT NOT NULL, name TEXT NOT NULL,
    is_standalone INTEGER NOT NULL DEFAULT 0, core_filename TEXT, is_default INTEGER NOT NULL DEFAULT 0,
    is_ra_compatible INTEGER NOT NULL DEFAULT 0, android_package_name TEXT, android_activity_name TEXT,
    PRIMARY KEY (os_id, unique_identifier));
CREATE TABLE user_emulator_config (
    emulator_unique_id TEXT NOT NULL PRIMARY KEY, emulator_path TEXT NOT NULL, is_user_default INTEGER,
    created_at TEXT, updated_at TEXT);
CREATE TABLE user_config (
    id INTEGER PRIMARY KEY CHECK (id = 1), last_scan TEXT, game_view_mode TEXT, system_view_mode TEXT,
    theme_name TEXT, video_sound INTEGER, ra_user TEXT, show_game_info INTEGER, is_fullscreen INTEGER,
    bartop_exit_poweroff INTEGER, scan_on_startup INTEGER, setup_completed INTEGER);
CREATE TABLE user_rom_folders (id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL UNIQUE);
CREATE TABLE user_detected_systems (
    app_system_id TEXT NOT NULL UNIQUE REFERENCES app_systems(id) ON DELETE CASCADE,
    actual_folder_name TEXT, detected_at TEXT);
CREATE TABLE user_roms (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, app_emulator_unique_id TEXT,
    app_emulator_os_id INTEGER, app_alternative_emulators_id INTEGER, virtual_folder_name TEXT,
    filename TEXT NOT NULL, rom_path TEXT NOT NULL COLLATE NOCASE UNIQUE, ra_hash TEXT, ss_hash TEXT,
    id_ra INTEGER, is_favorite INTEGER DEFAULT 0, play_time INTEGER DEFAULT 0, last_played TEXT,
    cloud_sync_enabled INTEGER DEFAULT 1, title_id TEXT, title_name TEXT, description TEXT, year TEXT,
    developer TEXT, publisher TEXT, genre TEXT, players TEXT, created_at TEXT, updated_at TEXT);
CREATE TABLE user_system_settings (
    app_system_id TEXT NOT NULL UNIQUE REFERENCES app_systems(id) ON DELETE CASCADE,
    recursive_scan INTEGER DEFAULT 0, hide_extension INTEGER DEFAULT 0, hide_parentheses INTEGER DEFAULT 0,
    hide_brackets INTEGER DEFAULT 0, custom_carousel_logo TEXT, custom_grid_logo TEXT, updated_at TEXT);
CREATE TABLE user_screenscraper_credentials (id INTEGER PRIMARY KEY, username TEXT, password TEXT);
CREATE TABLE user_screenscraper_system_config (app_system_id TEXT PRIMARY KEY, enabled INTEGER, updated_at TEXT);
CREATE TABLE user_screenscraper_metadata (
    app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, filename TEXT NOT NULL,
    id_ra INTEGER, real_name TEXT, rating REAL, release_date TEXT, is_fully_scraped INTEGER, updated_at TEXT,
    UNIQUE(app_system_id, filename));

INSERT INTO app_os VALUES (1, 'windows'), (2, 'android'), (3, 'linux');
INSERT INTO app_systems (id, real_name, folder_name) VALUES ('nes', 'NES', 'nes'), ('9999', 'All', 'all');
INSERT INTO user_emulator_config (emulator_unique_id, emulator_path) VALUES ('ra', '/opt/retroarch');
INSERT INTO user_config (id, game_view_mode, theme_name, video_sound, ra_user, setup_completed)
    VALUES (1, 'grid', 'oled', 0, 'player', 1);
INSERT INTO user_rom_folders (path) VALUES ('content://roms'), ('{roms}');
INSERT INTO user_detected_systems VALUES ('nes', 'nes', '2024-01-01'), ('9999', 'all', '2024-02-02');
INSERT INTO user_roms (app_system_id, filename, rom_path, is_favorite, play_time) VALUES
    ('nes', 'Kick.nes', '{roms}/nes/Kick.nes', 1, 3600), ('nes', 'Run.nes', '{roms}/nes/Run.nes', 0, 60);
INSERT INTO user_system_settings (app_system_id, custom_grid_logo) VALUES ('9999', 'all.png');
INSERT INTO user_screenscraper_credentials VALUES (1, 'scraper', NULL);
INSERT INTO user_screenscraper_system_config VALUES ('nes', 0, NULL);
INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name) VALUES ('nes', 'Kick.nes', 'Kick Off');
