/*
 * Brings a database to version 8 by moving saved standalone emulator paths over to app_emulators,
 * widening user_roms and app_emulators, and adding the Nintendo Switch with its emulators and
 * their usual locations. The functions share nothing but the database, and migrateToVersion8 calls
 * them in an order that matters: columns come before the rows that fill them, and the system
 * before whatever refers to it. Several parts look first at what is already there and return early
 * with a log line. An exception that leaves a function ends the step, but most errors met while
 * looking for the Switch folder are only logged.
 */
#include "data/migrations/version_8.h"

#include "base/error.h"
#include "data/migrations/legacy_catalogue.h"
#include "data/migrations/migration.h"

#include <QDir>

namespace lb::SqliteMigrations {
namespace {

using enum LegacyEmulator::Trait;

// The old ids are carried over unchanged: a path stored for app_standalone_emu_id 7 becomes the
// path of app_emulators row 7, provided that row exists and is marked standalone. Other paths are
// left behind. The WHERE clause has to do this filtering, because foreign keys are switched off
// while migrations run and would not reject a stray id.
void rekeyStandalonePaths(DatabaseAdapter& db) {
    const QString table = "user_standalone_emu_dir";
    const bool existed = db.hasTable(table);
    if (existed) {
        LoggerService::i("Migrating user_standalone_emu_dir to use new FK...");
        // The old column name tells the two layouts apart. Once app_standalone_emu_id is gone
        // there is nothing left to convert, and the copy below would fail on the missing column.
        if (!db.columnNames(table).contains("app_standalone_emu_id"))
            return LoggerService::i("user_standalone_emu_dir already using new FK, skipping migration");
    }
    const QString definition = R"(
        app_emulators_id INTEGER NOT NULL,
        emulator_path TEXT NOT NULL,
        is_user_default INTEGER DEFAULT NULL,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        FOREIGN KEY (app_emulators_id) REFERENCES app_emulators(id) ON DELETE CASCADE,
        UNIQUE(app_emulators_id))";
    rebuildTable(
        db,
        {.table = table,
         .definition = definition,
         .computed = {{"app_emulators_id", "old.app_standalone_emu_id"}},
         .clauses =
             "WHERE old.app_standalone_emu_id IN (SELECT id FROM app_emulators WHERE is_standalone = 1)"});
    // Rebuilding drops the table's indexes, so this one is made afterwards, when its name is free
    // again.
    db.execute("CREATE INDEX idx_user_standalone_emu_dir_is_user_default ON "
               "user_standalone_emu_dir(is_user_default)");
    if (existed)
        return LoggerService::i("user_standalone_emu_dir migrated to new FK structure");
    LoggerService::i("Table user_standalone_emu_dir created with new FK");
    LoggerService::i("Index for user_standalone_emu_dir created");
}

// Rebuilds user_roms instead of just adding two columns, since the new definition also lets
// app_emulators_id be NULL, which added columns would not achieve.
void addTitleColumns(DatabaseAdapter& db) {
    LoggerService::i("Updating user_roms table...");
    const QStringList columns = db.columnNames("user_roms");
    // Both must be present to skip: a table with title_id alone is rebuilt as well and gets
    // title_name.
    if (columns.contains("title_id") && columns.contains("title_name"))
        return LoggerService::i("Columns title_id and title_name already exist, skipping user_roms update");
    rebuildTable(db, {"user_roms", R"(
        app_system_id INTEGER NOT NULL,
        app_emulators_id INTEGER,
        app_alternative_emulators_id INTEGER,
        virtual_folder_name TEXT,
        filename TEXT NOT NULL,
        rom_path TEXT NOT NULL,
        ra_hash TEXT, ss_hash TEXT, id_ra INTEGER,
        is_favorite INTEGER DEFAULT 0,
        play_time INTEGER DEFAULT 0,
        last_played TEXT,
        cloud_sync_enabled INTEGER DEFAULT 1,
        title_id TEXT, title_name TEXT,
        created_at TEXT DEFAULT CURRENT_TIMESTAMP,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        FOREIGN KEY (app_system_id) REFERENCES app_systems(id) ON DELETE CASCADE,
        UNIQUE(rom_path))"});
    LoggerService::i("user_roms table updated (NULL emulator IDs + title_id/title_name columns)");
}

void addAndroidColumns(DatabaseAdapter& db) {
    LoggerService::i("Adding Android package columns to app_emulators...");
    // addColumns only builds the function that does the work, hence the second pair of
    // parentheses. addSwitchEmulators writes to both columns, so they have to exist before it
    // runs.
    addColumns("app_emulators", {"android_package_name TEXT", "android_activity_name TEXT"},
               {"Added {column} column to {table}"})(db);
}

// The plain INSERT would fail on a second row with id 53, which is why hasSystem is asked first.
// The literal 53 and kSwitch must stay the same number, since the emulators and the detected
// folder refer to the system through kSwitch.
void ensureSwitchSystem(DatabaseAdapter& db) {
    LoggerService::i("Ensuring Nintendo Switch system exists...");
    if (hasSystem(db, kSwitch))
        return LoggerService::i("Nintendo Switch system already exists");
    LoggerService::i("Nintendo Switch system not found, inserting it...");
    db.execute(R"(
        INSERT INTO app_systems
            (id, screenscraper_id, ra_id, real_name, folder_name, launch_date, description)
        VALUES (53, 225, 0, 'Nintendo Switch', 'switch', '2017-03-03',
                'Nintendo''s hybrid console that can be played as a handheld or docked to a TV, ' ||
                'featuring innovative Joy-Con controllers and a vast library of first and ' ||
                'third-party games.'))");
    LoggerService::i("Nintendo Switch system inserted");
}

// Stores the folder name as it is spelled on disk, so a folder called "Switch" is recorded with
// its capital. value(0) takes the first match and gives an empty string when there is none.
void recordSwitchFolder(DatabaseAdapter& db, const QDir& romFolder) {
    // A name filter ignores letter case.
    const QString name = romFolder.entryList({"switch"}, QDir::Dirs).value(0);
    if (name.isEmpty())
        return LoggerService::i(" No switch folder found in ROM directory");
    // An existing row wins: its folder name is not replaced by the one just found.
    if (db.queryRow("SELECT 1 FROM user_detected_systems WHERE app_system_id = 53"))
        return LoggerService::i("Switch already in user_detected_systems");
    db.insert("user_detected_systems", {{"app_system_id", int{kSwitch}}, {"actual_folder_name", name}});
    LoggerService::i("Switch system added to user_detected_systems with folder: " + name);
}

void detectSwitchFolder(DatabaseAdapter& db) {
    LoggerService::i("Checking if user has Switch folder...");
    // The query stands outside the try block, so failing to read user_config ends the whole step,
    // whereas trouble with the folder itself can be logged and passed over below.
    const QString romFolder = textOf(db.queryValue("SELECT rom_folder FROM user_config WHERE id = 1"));
    if (romFolder.isEmpty())
        return;
    LoggerService::i("   ROM folder: " + romFolder);
    try {
        // A folder that is absent now, say on an unplugged drive, is passed over without a
        // message.
        if (QDir(romFolder).exists())
            recordSwitchFolder(db, romFolder);
    } catch (const std::exception& error) {
        // After some errors, such as a full disk, SQLite has already undone the whole step.
        if (!db.isInTransaction())
            throw;
        // Reached only with the transaction still open, so the rest of the step can go on and
        // commit together.
        LoggerService::e("Could not check for switch folder: " + errorText(error));
    }
}

// Eden is the default on each of the three operating systems, with the ids 121, 10121 and 20120.
// The other rows are alternatives to it.
void addSwitchEmulators(DatabaseAdapter& db) {
    constexpr AndroidApp kEden{"dev.eden.eden_emulator", kEdenActivity};
    constexpr AndroidApp kCitron{"org.citron.citron_emu",
                                 "org.citron.citron_emu.activities.EmulationActivity"};

    LoggerService::i("Inserting Eden and Citron emulators...");
    insertEmulators(db, {
                            {121, kWindows, kSwitch, "Eden Standalone", kDefault},
                            {122, kWindows, kSwitch, "Citron Standalone"},
                            {123, kWindows, kSwitch, "Ryujinx Standalone"},
                            {10121, kAndroid, kSwitch, "Eden Standard Standalone", kDefault, kEden},
                            {10122, kAndroid, kSwitch, "Citron Standalone", kPlain, kCitron},
                            {20120, kLinux, kSwitch, "Eden Standalone", kDefault},
                            {20121, kLinux, kSwitch, "Citron Standalone"},
                            {20122, kLinux, kSwitch, "Ryujinx Standalone"},
                        });
    LoggerService::i("Eden and Citron emulators inserted");

    LoggerService::i("Updating Android emulator package names...");
    // Writes the package and activity once more by id, so that both rows hold these values however
    // they came to be there. An id with no Android row simply matches nothing.
    const auto setApp = [&](int id, const AndroidApp& app) {
        db.update("app_emulators",
                  {{"android_package_name", app.package}, {"android_activity_name", app.activity}},
                  "id = ? AND os_id = 2", {id});
    };
    setApp(10121, kEden);
    LoggerService::i("Eden Android package updated");
    setApp(10122, kCitron);
    LoggerService::i("Citron Android package updated");
}

void addSwitchEmulatorPaths(DatabaseAdapter& db) {
    constexpr auto kEden = "Eden Switch Emulator";
    constexpr auto kCitron = "Citron Switch Emulator";

    LoggerService::i("Inserting Eden and Citron possible paths...");
    // The numbers count separately for each operating system: Windows runs from 20 to 25, Android
    // from 20 to 21 and Linux from 20 to 23. Raw strings keep the Windows backslashes single.
    insertPossiblePaths(
        db,
        {
            {kWindows, kEden, 20, R"(C:\Eden\eden.exe)"},
            {kWindows, kEden, 21, R"(C:\Program Files\Eden\eden.exe)"},
            {kWindows, kEden, 22, R"(D:\Eden\eden.exe)"},
            {kWindows, kCitron, 23, R"(C:\Citron\citron.exe)"},
            {kWindows, kCitron, 24, R"(C:\Program Files\Citron\citron.exe)"},
            {kWindows, kCitron, 25, R"(D:\Citron\citron.exe)"},
            androidPath("Eden Standard Switch Emulator", 20,
                        {"com.eden.emulator", "com.eden.emulator.MainActivity"}),
            androidPath(kCitron, 21, {"org.citron.citron_emu", "org.citron.citron_emu.ui.main.MainActivity"}),
            {kLinux, kEden, 20, "~/Applications/Eden*.AppImage"},
            {kLinux, kEden, 21, "~/.local/bin/Eden*.AppImage"},
            {kLinux, kCitron, 22, "~/Applications/Citron*.AppImage"},
            {kLinux, kCitron, 23, "~/.local/bin/Citron*.AppImage"},
        });
    LoggerService::i("Eden and Citron possible paths inserted");
}

// Comes last in the step. By then rekeyStandalonePaths has pointed the saved paths at
// app_emulators, so the step no longer needs this table.
void dropStandaloneTable(DatabaseAdapter& db) {
    LoggerService::i("Checking for deprecated app_standalone_emu table...");
    if (!db.hasTable("app_standalone_emu"))
        return LoggerService::i("app_standalone_emu table does not exist, skipping");
    LoggerService::i("Dropping app_standalone_emu table...");
    db.execute("DROP TABLE app_standalone_emu");
    LoggerService::i("app_standalone_emu table removed successfully");
}

} // namespace

// Expects an open transaction, so that an exception undoes the earlier parts too. The Switch
// system must exist before a folder and emulators are attached to it, because with foreign keys
// off a row with an unknown system would be accepted silently.
void migrateToVersion8(DatabaseAdapter& db) {
    rekeyStandalonePaths(db);
    addTitleColumns(db);
    addAndroidColumns(db);
    ensureSwitchSystem(db);
    detectSwitchFolder(db);
    addSwitchEmulators(db);
    addSwitchEmulatorPaths(db);
    dropStandaloneTable(db);
}

} // namespace lb::SqliteMigrations
