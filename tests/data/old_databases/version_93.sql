-- Run on a file of version 98: takes away what version 94 added.
PRAGMA user_version = 93;

ALTER TABLE user_config DROP COLUMN game_carousel_card_style;
