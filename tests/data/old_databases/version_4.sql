-- The oldest files: integer ids, one ROM folder, no aliases, and a catalogue with few systems.
PRAGMA user_version = 4;

CREATE TABLE app_os (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE app_systems (
    id INTEGER PRIMARY KEY, screenscraper_id INTEGER, ra_id INTEGER, real_name TEXT NOT NULL,
    folder_name TEXT NOT NULL UNIQUE, launch_date DATE, description TEXT);
CREATE TABLE app_system_extensions (
    system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    extension TEXT NOT NULL, is_primary INTEGER, UNIQUE(system_id, extension));
CREATE TABLE app_emulators (
    id INTEGER PRIMARY KEY, os_id INTEGER NOT NULL REFERENCES app_os(id),
    system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, name TEXT NOT NULL,
    is_standalone INTEGER NOT NULL DEFAULT 0, core_filename TEXT, is_default INTEGER NOT NULL DEFAULT 0,
    is_ra_compatible INTEGER NOT NULL DEFAULT 0, UNIQUE(os_id, system_id, name));
CREATE TABLE app_emulator_possible_paths (
    os_id INTEGER NOT NULL REFERENCES app_os(id), possible_path TEXT, android_package_name TEXT,
    android_activity_name TEXT, description TEXT, is_default INTEGER, priority INTEGER);
CREATE TABLE app_standalone_emu (id INTEGER PRIMARY KEY, system_id INTEGER);
CREATE TABLE app_alternative_emulators (id INTEGER PRIMARY KEY, emulator_id INTEGER REFERENCES app_emulators(id));
CREATE TABLE app_arcade_names (name TEXT);
CREATE TABLE user_detected_emulator_path (emulator_id INTEGER REFERENCES app_emulators(id), path TEXT);
CREATE TABLE user_standalone_emu_dir (
    app_standalone_emu_id INTEGER NOT NULL REFERENCES app_standalone_emu(id) ON DELETE CASCADE,
    emulator_path TEXT NOT NULL, is_user_default INTEGER, created_at TEXT, updated_at TEXT);
CREATE TABLE user_config (
    id INTEGER PRIMARY KEY CHECK (id = 1), rom_folder TEXT, last_scan TEXT, game_view_mode TEXT,
    theme_name TEXT, video_sound TEXT, ra_user TEXT);
CREATE TABLE user_detected_systems (
    app_system_id INTEGER NOT NULL UNIQUE REFERENCES app_systems(id) ON DELETE CASCADE, detected_at TEXT);
CREATE TABLE user_roms (
    app_system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
    app_emulators_id INTEGER NOT NULL, app_alternative_emulators_id INTEGER, virtual_folder_name TEXT,
    filename TEXT NOT NULL, rom_path TEXT NOT NULL UNIQUE, ra_hash TEXT, ss_hash TEXT, id_ra INTEGER,
    is_favorite INTEGER DEFAULT 0, play_time INTEGER DEFAULT 0, last_played TEXT,
    cloud_sync_enabled INTEGER DEFAULT 1, created_at TEXT, updated_at TEXT);
CREATE TABLE user_screenscraper_credentials (id INTEGER PRIMARY KEY, username TEXT, password TEXT);
CREATE TABLE user_screenscraper_system_config (app_system_id INTEGER PRIMARY KEY, enabled BOOLEAN);
CREATE TABLE user_screenscraper_metadata (
    app_system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, filename TEXT NOT NULL,
    id_ra INTEGER, real_name TEXT, rating REAL, release_date TEXT, is_fully_scraped INTEGER, updated_at TEXT);

INSERT INTO app_os VALUES (1, 'windows'), (2, 'android');
INSERT INTO app_systems (id, real_name, folder_name) VALUES (1, 'NES', 'nes'), (21, 'PlayStation 2', 'ps2');
INSERT INTO app_system_extensions VALUES (1, '.nes', 1);
INSERT INTO app_emulators (id, os_id, system_id, name, is_standalone) VALUES (1, 1, 1, 'Core', 0), (2, 1, 1, 'Own', 1);
INSERT INTO app_standalone_emu VALUES (1, 1), (2, 1);
INSERT INTO user_standalone_emu_dir (app_standalone_emu_id, emulator_path) VALUES (1, 'core.exe'), (2, 'own.exe');
INSERT INTO user_config VALUES (1, '{roms}', NULL, 'grid', 'oled', 'off', 'player');
INSERT INTO user_detected_systems VALUES (1, '2023-01-01');
INSERT INTO user_roms (app_system_id, app_emulators_id, filename, rom_path, is_favorite, play_time) VALUES
    (1, 1, 'KICK.NES', '{roms}/nes/KICK.NES', 0, 9000),
    (1, 1, 'Kick.nes', '{roms}/nes/Kick.nes', 1, 3600),
    (1, 1, 'RUN.NES', '{roms}/nes/RUN.NES', 0, 5),
    (1, 1, 'Run.nes', '{roms}/nes/Run.nes', 0, 60);
INSERT INTO user_screenscraper_credentials VALUES (1, 'scraper', NULL);
INSERT INTO user_screenscraper_system_config VALUES (1, 0);
INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name) VALUES (1, 'Kick.nes', 'Kick Off');
