-- Run on a new file: takes away what version 94 added.
PRAGMA user_version = 93;

ALTER TABLE user_config DROP COLUMN game_carousel_card_style;
