-- Run on a file of version 98: takes away what versions 93 and 94 added, and what upgrades by older releases
-- never gave.
PRAGMA user_version = 92;

ALTER TABLE user_config DROP COLUMN game_carousel_card_style;
ALTER TABLE app_emulators DROP COLUMN is_default_core;
ALTER TABLE user_screenscraper_credentials DROP COLUMN preferred_language;
DROP TABLE app_ra_game_list;
DROP INDEX idx_user_roms_is_favorite;
