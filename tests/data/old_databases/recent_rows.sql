-- The player's rows, for a file that a recent release made and one of the files above reshaped.
INSERT INTO app_systems (id, real_name, folder_name) VALUES ('nes', 'NES', 'nes');
INSERT INTO user_config (id, game_view_mode, palette_name, video_sound, ra_user) VALUES (1, 'grid', 'oled', 0, 'player');
INSERT INTO user_detected_systems (app_system_id, actual_folder_name) VALUES ('nes', 'nes');
INSERT INTO user_roms (app_system_id, filename, rom_path, is_favorite, play_time) VALUES
    ('nes', 'Kick.nes', '{roms}/nes/Kick.nes', 1, 3600), ('nes', 'Run.nes', '{roms}/nes/Run.nes', 0, 60);
INSERT INTO user_screenscraper_credentials (id, username) VALUES (1, 'scraper');
INSERT INTO user_screenscraper_system_config VALUES ('nes', 0);
INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name) VALUES ('nes', 'Kick.nes', 'Kick Off');
