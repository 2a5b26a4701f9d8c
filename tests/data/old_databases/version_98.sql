-- Run on a new file: gives back the four indexes that version 99 made partial, as they were.
PRAGMA user_version = 98;

DROP INDEX idx_user_roms_ra_hash;
DROP INDEX idx_user_roms_ss_hash;
DROP INDEX idx_user_roms_is_favorite;
DROP INDEX idx_user_roms_id_ra;
CREATE INDEX idx_user_roms_ra_hash ON user_roms(ra_hash);
CREATE INDEX idx_user_roms_ss_hash ON user_roms(ss_hash);
CREATE INDEX idx_user_roms_is_favorite ON user_roms(is_favorite);
CREATE INDEX idx_user_roms_id_ra ON user_roms(id_ra);
