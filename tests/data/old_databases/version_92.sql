-- Run on a new file: takes away what versions 93 and 94 added, and what upgrades by older releases never gave.
PRAGMA user_version = 92;

ALTER TABLE user_config DROP COLUMN game_carousel_card_style;
ALTER TABLE app_emulators DROP COLUMN is_default_core;
ALTER TABLE user_screenscraper_credentials DROP COLUMN preferred_language;
DROP TABLE app_ra_game_list;
DROP INDEX idx_user_roms_is_favorite;

INSERT INTO app_systems (id, real_name, folder_name) VALUES ('nes', 'NES', 'nes');
INSERT INTO user_config (id, game_view_mode, palette_name, video_sound, ra_user) VALUES (1, 'grid', 'oled', 0, 'player');
INSERT INTO user_detected_systems (app_system_id, actual_folder_name) VALUES ('nes', 'nes');
INSERT INTO user_roms (app_system_id, filename, rom_path, is_favorite, play_time) VALUES
    ('nes', 'Kick.nes', '{roms}/nes/Kick.nes', 1, 3600), ('nes', 'Run.nes', '{roms}/nes/Run.nes', 0, 60);
INSERT INTO user_screenscraper_credentials (id, username) VALUES (1, 'scraper');
INSERT INTO user_screenscraper_system_config VALUES ('nes', 0);
INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name) VALUES ('nes', 'Kick.nes', 'Kick Off');
