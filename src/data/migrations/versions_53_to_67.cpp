/*
 * Builds the steps that take the SQLite database from version 53 to 67, with no entry for 60.
 * versions53To67 pairs a version and a title with an action: a function defined above it, or one
 * that addColumns, runSql or dropTable makes from plain arguments. The steps hand nothing to each
 * other except through the tables, so their order matters: version 61 settles the columns of
 * user_system_settings that 63 and 64 then set, and 65 to 67 establish the "All" system.
 */
#include "base/error.h"
#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

// Versions 65, 66 and 67 all run this text. OR IGNORE allows that: once a row with the id 'all'
// exists, the insert is skipped and the row keeps its values.
constexpr auto kInsertAllSystem = R"(
    INSERT OR IGNORE INTO app_systems
        (id, screenscraper_id, ra_id, real_name, folder_name, launch_date, description)
    VALUES ('all', 0, 0, 'All Systems', 'all', '2024-01-01',
            'Collection of all systems available in Lanternbay.'))";

// Folders of the other platform's kind cannot be opened here, but they stay: while one is listed, the
// games stored under it are kept, as on a detached drive. This step once emptied the list and sent the
// player back to the set-up whenever it met a desktop folder, which took every game away at the next scan.
void reportForeignRomFolders(DatabaseAdapter& db) {
    bool found = false;
    for (const Row& row : db.rawQuery("SELECT path FROM user_rom_folders")) {
        if (const QString path = textOf(row["path"]); path.startsWith("content://")) {
            LoggerService::w("Legacy path detected, kept: " + path);
            found = true;
        }
    }
    if (!found)
        LoggerService::i("No legacy paths detected.");
}

// The name is joined into the text because SQL cannot bind a table name as a parameter, so pass
// fixed names such as "app_arcade_names".
Action dropTable(const QString& table) {
    return runSql("DROP TABLE IF EXISTS " + table, "Table " + table + " dropped");
}

void createSyncState(DatabaseAdapter& db) {
    if (db.hasTable("app_lux_sync_state"))
        return LoggerService::i("Table app_lux_sync_state already exists");
    // The table has to come first, since the index names it. UNIQUE allows one state row per
    // file_path.
    db.execute(R"(
        CREATE TABLE app_lux_sync_state (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            file_path TEXT NOT NULL UNIQUE,
            local_modified_at INTEGER NOT NULL,
            cloud_updated_at INTEGER NOT NULL,
            file_size INTEGER NOT NULL,
            file_hash TEXT);
        CREATE INDEX idx_lux_sync_state_file_path ON app_lux_sync_state(file_path))");
    LoggerService::i("Table app_lux_sync_state created gracefully");
}

void turnGridLogoIntoBackground(DatabaseAdapter& db) {
    if (!db.hasTable("user_system_settings"))
        return LoggerService::w("Migration v61: user_system_settings table does not exist, skipping");
    // These defaults reach only rows inserted later without a value, so versions 63 and 64 set the
    // existing rows by UPDATE. UNIQUE holds each system to one settings row, a rule that
    // moveToAllSystem meets at version 66.
    Rebuild rebuild{"user_system_settings", R"(
        app_system_id TEXT NOT NULL,
        recursive_scan INTEGER DEFAULT 1,
        hide_extension INTEGER DEFAULT 1,
        hide_parentheses INTEGER DEFAULT 1,
        hide_brackets INTEGER DEFAULT 1,
        custom_background_path TEXT,
        hide_logo INTEGER DEFAULT 0,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        FOREIGN KEY (app_system_id) REFERENCES app_systems(id) ON DELETE CASCADE,
        UNIQUE(app_system_id))"};
    // The column is gone when an older release ran this step and failed before storing the version.
    if (db.columnNames(rebuild.table).contains("custom_grid_logo"))
        rebuild.computed = {{"custom_background_path", "old.custom_grid_logo"}};
    rebuildTable(db, rebuild);
    LoggerService::i("Migration v61 completed successfully");
}

/// Where a row already stands under the new id, that one is kept.
void moveToAllSystem(DatabaseAdapter& db, const QString& table, const QString& column) {
    // Say user_system_settings has rows for both '9999' and 'all': UNIQUE makes the UPDATE skip
    // the first, and the DELETE then removes it. With only a '9999' row, the UPDATE renames it and
    // the DELETE finds nothing. In the other order every old row would be lost.
    db.execute(
        QString("UPDATE OR IGNORE %1 SET %2 = 'all' WHERE %2 = '9999'; DELETE FROM %1 WHERE %2 = '9999'")
            .arg(table, column));
}

void rekeyAllSystem(DatabaseAdapter& db) {
    static constexpr std::pair<const char*, const char*> kReferences[] = {
        {"app_systems", "id"},
        {"app_system_folders", "system_id"},
        {"app_system_extensions", "system_id"},
        {"app_emulators", "system_id"},
        {"user_roms", "app_system_id"},
        {"user_detected_systems", "app_system_id"},
        {"user_system_settings", "app_system_id"},
        {"user_screenscraper_metadata", "app_system_id"},
        {"user_screenscraper_system_config", "app_system_id"},
        {"user_screenscraper_system_metadata", "app_system_id"},
    };
    // A row '9999' with another folder_name is a different system that happens to hold that
    // number, so its references stay. With no '9999' row at all the loop still runs and moves
    // references left in the other tables.
    if (!db.queryRow("SELECT 1 FROM app_systems WHERE id = '9999' AND folder_name <> 'all'")) {
        for (const auto& [table, column] : kReferences) {
            if (db.hasTable(table))
                moveToAllSystem(db, table, column);
        }
    }
    // Runs on both paths, so the 'all' row is there even when nothing was moved.
    db.execute(kInsertAllSystem);
}

void detectAllSystem(DatabaseAdapter& db) {
    // The system comes first, so that the detected row has an app_systems entry to refer to.
    db.execute(kInsertAllSystem);
    db.execute("INSERT OR IGNORE INTO user_detected_systems (app_system_id, actual_folder_name) VALUES "
               "('all', 'all')");
}

} // namespace

QList<Migration> versions53To67() {
    return {
        {.version = 53,
         .title = "Checking for legacy ROM paths",
         .run = reportForeignRomFolders,
         .mayFail = true,
         .errorPrefix = "Error during v53 detection: "},
        {54, "Adding short_name column to app_systems",
         addColumns("app_systems", {"short_name TEXT"}, kAddedToOrExists), "completed"},
        {55, "Adding luxsync_json to app_systems", addColumns("app_systems", {"luxsync_json TEXT"}),
         "completed"},
        {56, "Dropping app_emulator_possible_paths", dropTable("app_emulator_possible_paths"), "completed"},
        {57, "Dropping app_arcade_names table", dropTable("app_arcade_names")},
        {58, "Adding app_lux_sync_state table", createSyncState},
        {59, "Adding color columns to app_systems", addColumns("app_systems", {"color1 TEXT", "color2 TEXT"}),
         "completed"},
        {61, "Updating user_system_settings schema", turnGridLogoIntoBackground},
        {62, "Adding hide_bottom_screen to user_config",
         addColumns("user_config", {"hide_bottom_screen INTEGER DEFAULT 0"}, kAddedToOrExists)},
        {63, "Setting default recursive scan to 1",
         runSql("UPDATE user_system_settings SET recursive_scan = 1",
                "Default recursive scan set to 1 for all systems")},
        {64, "Setting default ROM display settings to 1",
         runSql("UPDATE user_system_settings SET hide_extension = 1, hide_parentheses = 1, hide_brackets = 1",
                "Default ROM display settings set to 1 for all systems")},
        {65, R"(Adding virtual system "All")",
         runSql(kInsertAllSystem, R"(System "All" registered in app_systems)")},
        {66, R"(Fixing system "All" ID compatibility)", rekeyAllSystem,
         R"(completed: "All" system ID is now "all")"},
        {67, R"(Ensuring "All" system is in user_detected_systems)", detectAllSystem,
         R"(completed: "All" system is now persistently detected)"},
    };
}

} // namespace lb::SqliteMigrations
