/*
 * Supplies the steps for versions 15 to 35 as a list of Migration entries, each pairing a number
 * and a title with a function that changes the database. Building the list changes nothing; the
 * chain later looks an entry up by number and runs it in a transaction that also stamps the
 * version. Simple column and UPDATE steps are written in the list itself through addColumns and
 * runSql, while the longer ones have functions here. Several steps build on earlier ones: version
 * 20 repeats 19, 30 repeats 29, and 27 and 33 update the Android system that 25 inserts.
 */
#include "base/error.h"
#include "data/achievements_game_list.h"
#include "data/migrations/legacy_catalogue.h"
#include "data/migrations/migration.h"
#include "platform/assets.h"

namespace lb::SqliteMigrations {
namespace {

// Shared by the entry of version 29 and the log line of version 30, so both print the same title.
constexpr auto kScrapingPreferencesTitle = "Adding granular scraping preferences";

// Clears the whole table first, so no older alias outlives the new list. Both halves share the
// step's transaction: if the insert fails, the old aliases come back.
void replaceFolderAliases(DatabaseAdapter& db) {
    db.execute("DELETE FROM app_system_folders");
    LoggerService::i("Cleared existing app_system_folders entries");
    insertLaunchBoxFolderNames(db);
    LoggerService::i("All alternate folder names inserted from compatibility page");
}

// Changes a row only when package and activity both match the old pair, so an entry with some
// other activity keeps it, and a second run finds nothing to do.
void fixDolphinActivity(DatabaseAdapter& db) {
    // arg() returns a new string and leaves the template as it was, which lets it serve both
    // tables.
    const QString update = R"(UPDATE %1
        SET android_activity_name = 'org.dolphinemu.dolphinemu.ui.main.MainActivity'
        WHERE android_package_name = 'org.dolphinemu.dolphinemu'
          AND android_activity_name = 'org.dolphinemu.dolphinemu.ui.main.EmulationActivity')";
    db.execute(update.arg("app_emulators"));
    LoggerService::i("Updated Dolphin emulators activity to MainActivity");
    db.execute(update.arg("app_emulator_possible_paths"));
    LoggerService::i("Updated Dolphin in app_emulator_possible_paths");
}

// The try covers the whole function body. It logs and throws on, so a bad statement leaves three
// errors in the log: this one, that of executeSqlFromAsset and that of runStep. The step is then
// rolled back, including the statements that had already succeeded.
void executeStatements(DatabaseAdapter& db, const QStringList& statements) try {
    for (const QString& statement : statements)
        db.execute(statement);
} catch (const std::exception& error) {
    LoggerService::e("Error executing SQL statements from asset: " + errorText(error));
    throw;
}

void executeSqlFromAsset(DatabaseAdapter& db, const QString& asset) try {
    const QStringList statements = SqliteService::parseSqlStatements(QString::fromUtf8(Assets::read(asset)));
    // An asset that yields no statements is a warning, not an error: the function returns normally
    // and the version is still stamped.
    if (statements.isEmpty())
        return LoggerService::w("No SQL statements found in assets/" + asset);
    LoggerService::i(QString("Executing %1 statements from assets/%2...").arg(statements.size()).arg(asset));
    executeStatements(db, statements);
    LoggerService::i("SQL file executed successfully");
} catch (const std::exception& error) {
    LoggerService::e("Error executing SQL from asset: " + errorText(error));
    throw;
}

void addMacOsEmulators(DatabaseAdapter& db) {
    // The asset is read when the step runs, so an edit to that file alters this migration for
    // databases still below version 17.
    executeSqlFromAsset(db, "data/06_app_insert_app_emulators[macos].sql");
    LoggerService::i("macOS emulators added successfully");
}

void addMacOsRetroArchPath(DatabaseAdapter& db) {
    insertPossiblePaths(db, {{kMacOs, "RetroArch macOS", 1, "/Applications/RetroArch.app", true}});
    LoggerService::i("RetroArch path for macOS added successfully");
}

// Serves versions 19 and 20, so it must cope with a column that is already there; the second
// message is for that case.
void addSystemViewMode(DatabaseAdapter& db) {
    addColumns("user_config", {"system_view_mode TEXT DEFAULT 'grid'"},
               {"{column} column added to {table}", "{column} column already exists"})(db);
}

// Fills only rows without a mode, so 'list' survives this step. Version 21 then sets the row with
// id 1 to 'grid' whatever it held.
void ensureSystemViewMode(DatabaseAdapter& db) {
    addSystemViewMode(db);
    db.execute("UPDATE user_config SET system_view_mode = 'grid' WHERE system_view_mode IS NULL OR "
               "system_view_mode = ''");
    LoggerService::i("Existing rows updated to use grid as default");
}

// Only the exact text 'off' becomes 0. 'on', NULL and other values become 1, because a comparison
// with NULL is not true and falls to ELSE. A converted 0 is not 'off' either and would turn into
// 1, so this must not run on a table that already holds integers.
void makeVideoSoundAnInteger(DatabaseAdapter& db) {
    // The definition has to name each column worth keeping at this version, since the rebuilt
    // table has no others. Version 52 drops rom_folder in just that way.
    const QString definition = R"(
        id INTEGER PRIMARY KEY CHECK (id = 1),
        rom_folder TEXT,
        last_scan TEXT,
        game_view_mode TEXT DEFAULT 'list',
        system_view_mode TEXT DEFAULT 'grid',
        theme_name TEXT DEFAULT 'system',
        video_sound INTEGER DEFAULT 1,
        ra_user TEXT,
        show_game_info INTEGER DEFAULT 0,
        is_fullscreen INTEGER DEFAULT 1)";
    rebuildTable(db, {.table = "user_config",
                      .definition = definition,
                      .computed = {{"video_sound", "CASE WHEN old.video_sound = 'off' THEN 0 ELSE 1 END"}}});
}

// OR IGNORE leaves an existing row 54 alone. The ScreenScraper id 135 does not last: version 27
// changes it to 63.
void addAndroidSystem(DatabaseAdapter& db) {
    db.execute(R"(
        INSERT OR IGNORE INTO app_systems
            (id, screenscraper_id, ra_id, real_name, folder_name, launch_date, description)
        VALUES (54, 135, 0, 'Android', 'android', '2008-09-23',
                'Android is a mobile operating system based on a modified version of the Linux kernel ' ||
                'and other open source software, designed primarily for touchscreen mobile devices ' ||
                'such as smartphones and tablets.'))");
    LoggerService::i("System \"Android\" inserted");
}

// Makes room for several ROM folders and seeds the table with the single one from user_config.
// With no folder set, nothing is added. The old column stays until version 52.
void createRomFolders(DatabaseAdapter& db) {
    db.execute("CREATE TABLE IF NOT EXISTS user_rom_folders (id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT "
               "NOT NULL UNIQUE)");
    LoggerService::i("Table user_rom_folders created");
    const QString folder = textOf(db.queryValue("SELECT rom_folder FROM user_config WHERE id = 1"));
    if (folder.isEmpty())
        return;
    // The path is UNIQUE, so a folder already listed is skipped instead of failing the step.
    db.insert("user_rom_folders", {{"path", folder}}, ConflictAlgorithm::ignore);
    LoggerService::i("Existing rom_folder migrated to user_rom_folders");
}

// With the table present, only the columns are added and its rows stay. Without it, the table is
// created along with one settings row, whose three switches take their default of 1.
void addScrapingPreferences(DatabaseAdapter& db) {
    const QStringList switches{"scrape_metadata INTEGER DEFAULT 1", "scrape_images INTEGER DEFAULT 1",
                               "scrape_videos INTEGER DEFAULT 1"};
    if (db.hasTable("user_screenscraper_config"))
        return addColumns("user_screenscraper_config", switches, kAdded)(db);
    // Two statements go through one call. join() puts the three definitions, separated by commas,
    // in place of %1, so both branches work from the same list of columns.
    db.execute(QString(R"(
        CREATE TABLE user_screenscraper_config (id INTEGER PRIMARY KEY, scrape_mode TEXT, %1, updated_at TEXT);
        INSERT INTO user_screenscraper_config (id, scrape_mode) VALUES (1, 'new_only'))")
                   .arg(switches.join(", ")));
    LoggerService::i("Table user_screenscraper_config created with new columns");
}

// Runs as version 30 but logs as v29, in line with the errorPrefix of its entry. After version 29
// the table exists, so addScrapingPreferences takes its column branch.
void repeatScrapingPreferences(DatabaseAdapter& db) {
    LoggerService::i(QString("Migration v29: ") + kScrapingPreferencesTitle);
    addScrapingPreferences(db);
    LoggerService::i("Migration v29 completed");
}

// The CHECK on id allows a single row. Of the paths only config_path is required; the directories
// may stay NULL.
void createRetroArchConfig(DatabaseAdapter& db) {
    db.execute(R"(CREATE TABLE IF NOT EXISTS user_retroarch_config (
        id INTEGER PRIMARY KEY CHECK (id = 1),
        config_path TEXT NOT NULL,
        system_directory TEXT,
        savefile_directory TEXT,
        savestate_directory TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP))");
    LoggerService::i("Table user_retroarch_config created");
}

} // namespace

// The chain finds entries by number, so their order here is free, but a number used twice would
// hide the second entry. A number without an entry gets a warning and is stamped all the same.
QList<Migration> versions15To35() {
    // Version 33 may fail: its error is logged and the chain goes on to 34, whereas a failure
    // elsewhere in this list stops the upgrade.
    return {
        {15, "Updating app_system_folders with complete alternate folder names from compatibility page",
         replaceFolderAliases},
        {16, "Fixing Dolphin activity name to MainActivity", fixDolphinActivity},
        {17, "Adding macOS emulators", addMacOsEmulators},
        {18, "Adding RetroArch path for macOS", addMacOsRetroArchPath},
        {19, "Adding system_view_mode to user_config", addSystemViewMode},
        {20, "Ensuring system_view_mode column exists", ensureSystemViewMode},
        {21, "Changing default system_view_mode to grid",
         runSql("UPDATE user_config SET system_view_mode = 'grid' WHERE id = 1",
                "system_view_mode changed to grid for all users")},
        {22, "Adding show_game_info to user_config",
         addColumns("user_config", {"show_game_info INTEGER DEFAULT 0"}, kAddedToOrExists)},
        {23, "Adding is_fullscreen to user_config",
         addColumns("user_config", {"is_fullscreen INTEGER DEFAULT 1"}, kAddedToOrExists)},
        {24, "Refactoring video_sound to INTEGER", makeVideoSoundAnInteger,
         "completed: video_sound is now INTEGER"},
        {25, "Adding Android Apps and Games systems", addAndroidSystem},
        {26, "Adding metadata columns to user_roms",
         addColumns("user_roms",
                    {"description TEXT", "year TEXT", "developer TEXT", "publisher TEXT", "genre TEXT",
                     "players TEXT"},
                    kAdded),
         "completed"},
        {27, "Updating Android ScreenScraper ID to 63",
         runSql("UPDATE app_systems SET screenscraper_id = 63, ra_id = 0 WHERE folder_name = 'android'",
                "Android  ScreenScraper ID updated to 63")},
        {28, "Creating user_rom_folders table", createRomFolders, "completed"},
        {29, kScrapingPreferencesTitle, addScrapingPreferences, "completed"},
        {.version = 30,
         .title = "Ensuring granular scraping columns exist",
         .run = repeatScrapingPreferences,
         .errorPrefix = "Error in migration v29: "},
        {31, "Adding bartop_exit_poweroff to user_config",
         addColumns("user_config", {"bartop_exit_poweroff INTEGER DEFAULT 0"}, kAddedToOrExists)},
        {32, "Adding scan_on_startup to user_config",
         addColumns("user_config", {"scan_on_startup INTEGER DEFAULT 1"}, kAddedToOrExists)},
        {.version = 33,
         .title = "Updating Android system folder names",
         .run = runSql("UPDATE app_systems SET folder_name = 'android' WHERE id = 54",
                       "Fixed primary folder names in app_systems"),
         .mayFail = true},
        {34, "Removing duplicate MAME folder name",
         runSql("DELETE FROM app_system_folders WHERE system_id = 1007 AND folder_name = 'MAME'",
                "Redundant MAME folder name removed from app_system_folders")},
        {35, "Creating user_retroarch_config table", createRetroArchConfig},
    };
}

} // namespace lb::SqliteMigrations
