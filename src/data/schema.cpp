/*
 * Brings a database to the current table layout, either from nothing or by filling the gaps of an
 * existing file. Both `create` and `complete` start from `createTables`, which leaves tables that
 * already exist as they are. `create` then adds the first rows, the indexes and the version within
 * one transaction. `complete` builds an empty model in memory and copies over the columns that the
 * file lacks; it neither opens a transaction nor stamps the version itself.
 */
#include "data/schema.h"

#include "base/logger_service.h"
#include "data/achievements_game_list.h"
#include "data/catalogue_stamp.h"
#include "data/database_adapter.h"
#include "data/kept_games.h"
#include "data/schema_sql.h"

namespace lb::Schema {
namespace {

// Makes missing tables but adds no column to most older ones. The shared indexes are left to the
// callers, because an index may name a column that an older table gets only later.
void createTables(DatabaseAdapter& db) {
    db.execute(kAppTables);
    db.execute(kUserTables);
    ensureRomFoldersTable(db);
    ensureScreenScraperConfig(db);
    ensureSyncStateTable(db);
    KeptGames::create(db);
    CatalogueStamp::create(db);
    db.execute(kAchievementsTables);
}

/// The table's columns as far as ALTER TABLE can add them: no constraints, and only constant defaults.
QStringList addableColumns(const DatabaseAdapter& db, const QString& table) {
    // Joining text with NULL gives NULL in SQLite, so COALESCE drops the whole default when there
    // is none or when it is CURRENT_TIMESTAMP, which ALTER TABLE refuses. "scan_on_startup INTEGER
    // DEFAULT 1" comes out unchanged, while "updated_at TEXT DEFAULT CURRENT_TIMESTAMP" becomes
    // "updated_at TEXT".
    Statement columns = db.prepare(R"sql(
        SELECT name || ' ' || type || COALESCE(' DEFAULT ' || NULLIF(dflt_value, 'CURRENT_TIMESTAMP'), '')
        FROM pragma_table_info(?))sql");
    return columns.bind(table).texts();
}

void insertOperatingSystems(DatabaseAdapter& db) {
    db.execute(R"sql(
        INSERT OR IGNORE INTO app_os (id, name)
        VALUES (1, 'windows'), (2, 'android'), (3, 'linux'), (4, 'macos'), (5, 'ios'))sql");
}

void insertInitialData(DatabaseAdapter& db) {
    try {
        insertOperatingSystems(db);
        SqliteService::insertAchievementsGameList(db);
        db.execute(R"sql(
            INSERT OR IGNORE INTO app_systems
                (id, screenscraper_id, ra_id, real_name, folder_name, launch_date, description)
            VALUES ('all', 0, 0, 'All Systems', 'all', '2024-01-01',
                    'Collection of all systems available in Lanternbay.'))sql");
    } catch (const std::exception& error) {
        LoggerService::e("Error inserting initial data", errorText(error));
        throw;
    }
}

/// For a file that already had an older `app_systems`, which creating leaves as it is.
void ensureAppSystemsColumns(DatabaseAdapter& db) {
    try {
        db.addMissingColumns("app_systems", {"manufacturer TEXT", "type TEXT"});
    } catch (const std::exception& error) {
        LoggerService::e("Minor fix ensuring app_systems columns failed: " + errorText(error));
        throw;
    }
}

} // namespace

void create(DatabaseAdapter& db) {
    try {
        // Tables must precede the rows put into them. The version belongs to the same transaction,
        // so a file never carries it without the tables it stands for.
        db.transaction([&] {
            createTables(db);
            insertInitialData(db);
            db.execute(kIndexes);
            ensureAppSystemsColumns(db);
            stampVersion(db);
        });
    } catch (const std::exception& error) {
        LoggerService::e("Error creating initial database schema", errorText(error));
        throw;
    }
}

void complete(DatabaseAdapter& db) {
    // This model is built by the same statements as a new file, so a column added to them reaches
    // older files without being listed here.
    DatabaseAdapter fresh = DatabaseAdapter::open(":memory:");
    createTables(fresh);

    createTables(db);
    for (const QString& table : fresh.prepare("SELECT name FROM sqlite_master WHERE type = 'table'").texts())
        db.addMissingColumns(table, addableColumns(fresh, table));
    // Must follow the added columns: an index on `is_fully_scraped`, for one, fails while an older
    // table lacks that column.
    db.execute(kIndexes);
    insertOperatingSystems(db);
}

void stampVersion(DatabaseAdapter& db, int version) {
    db.execute("PRAGMA user_version = " + QString::number(version));
}

void ensureRomFoldersTable(DatabaseAdapter& db) {
    db.execute(R"sql(
CREATE TABLE IF NOT EXISTS user_rom_folders (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    path TEXT NOT NULL UNIQUE
))sql");
}

void ensureSyncStateTable(DatabaseAdapter& db) {
    db.execute(R"sql(
CREATE TABLE IF NOT EXISTS app_lux_sync_state (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    file_path TEXT NOT NULL UNIQUE,
    local_modified_at INTEGER NOT NULL,
    cloud_updated_at INTEGER NOT NULL,
    file_size INTEGER NOT NULL,
    file_hash TEXT
);
CREATE INDEX IF NOT EXISTS idx_lux_sync_state_file_path ON app_lux_sync_state(file_path))sql");
}

void ensureScreenScraperConfig(DatabaseAdapter& db) {
    const QStringList laterColumns{
        "scrape_metadata INTEGER DEFAULT 1",
        "scrape_images INTEGER DEFAULT 1",
        "scrape_videos INTEGER DEFAULT 1",
        R"(region_priority TEXT DEFAULT '["wor","us","eu","jp","sp","fr","de","it","kr","cn"]')",
        R"(scrape_media_types TEXT DEFAULT '["fanart","ss","wheel","box2D","video"]')",
    };
    try {
        db.execute(R"sql(
CREATE TABLE IF NOT EXISTS user_screenscraper_config (
    id INTEGER PRIMARY KEY CHECK (id = 1),
    scrape_mode TEXT NOT NULL DEFAULT 'new_only',
    max_requests_per_minute INTEGER DEFAULT 10,
    timeout_seconds INTEGER DEFAULT 30,
    scrape_metadata INTEGER DEFAULT 1,
    scrape_images INTEGER DEFAULT 1,
    scrape_videos INTEGER DEFAULT 1,
    updated_at TEXT DEFAULT CURRENT_TIMESTAMP
))sql");
        // Comes before the insert below, which names columns that an older table may not have yet.
        db.addMissingColumns("user_screenscraper_config", laterColumns);
        // An existing row keeps the user's settings. A new one gets the region and media lists
        // from their column defaults, as the insert leaves them out.
        if (!db.queryRow("SELECT id FROM user_screenscraper_config WHERE id = 1"))
            db.execute(R"sql(
                INSERT INTO user_screenscraper_config (id, scrape_mode, max_requests_per_minute,
                    timeout_seconds, scrape_metadata, scrape_images, scrape_videos)
                VALUES (1, 'new_only', 10, 30, 1, 1, 1))sql");
    } catch (const std::exception& error) {
        LoggerService::e("Error ensuring ScreenScraper configuration integrity: " + errorText(error));
        throw;
    }
}

} // namespace lb::Schema
