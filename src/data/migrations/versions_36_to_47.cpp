/*
 * Supplies the steps for versions 36 to 47, which add Eden variants for Android, settings per
 * system and account counters, and move emulators from integer ids towards unique_identifier. That
 * move spans several steps in a fixed order: 43 adds the column, 44 makes it unique within an
 * operating system, 45 stores the user's emulator paths under it, and 46 makes sure that the table
 * of 45 exists and the old one is gone. The functions share only the database and a few helpers,
 * and each runs inside the transaction of its step.
 */
#include "data/migrations/legacy_catalogue.h"
#include "data/migrations/legacy_tables.h"
#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

// Printed by version 45 and again by ensureEmulatorConfig when it has to do that work later.
constexpr auto kEmulatorConfigTitle = "Migrating user_emulator_config to use unique_identifier";

// Derives both names from the variant: "Nightly" gives "Eden Nightly Standalone" for the emulator
// and "Eden Nightly Switch Emulator" for its possible path. Variants are inserted as plain, so
// none of them is marked as a default beside id 10121.
void addEdenVariant(DatabaseAdapter& db, int id, const QByteArray& variant, const char* package,
                    int priority) {
    // Both arrays need names of their own: the rows are given bare pointers from constData(),
    // which stay valid only while the arrays live.
    const QByteArray name = "Eden " + variant + " Standalone";
    const QByteArray description = "Eden " + variant + " Switch Emulator";
    insertEmulators(
        db, {{id, kAndroid, kSwitch, name.constData(), LegacyEmulator::kPlain, {package, kEdenActivity}}});
    insertPossiblePaths(db, {androidPath(description.constData(), priority,
                                         {package, "org.yuzu.yuzu_emu.ui.main.MainActivity"})});
}

void addEdenVariants(DatabaseAdapter& db) {
    // Renames the first Eden so that it can be told from its variants. The test on os_id keeps the
    // change to Android.
    db.execute("UPDATE app_emulators SET name = 'Eden Standard Standalone' WHERE id = 10121 AND os_id = 2");
    addEdenVariant(db, 10132, "Legacy", "dev.legacy.eden_emulator", 21);
    addEdenVariant(db, 10133, "Optimized", "com.miHoYo.Yuanshen", 22);
    LoggerService::i("New Eden variants and re-indexing complete");
}

// UNIQUE gives a system at most one row. Versions 41 and 42 add further columns to this table, so
// it has to exist by then.
void createSystemSettings(DatabaseAdapter& db) {
    db.execute(R"(CREATE TABLE IF NOT EXISTS user_system_settings (
        app_system_id INTEGER NOT NULL,
        recursive_scan INTEGER DEFAULT 0,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        FOREIGN KEY (app_system_id) REFERENCES app_systems(id) ON DELETE CASCADE,
        UNIQUE(app_system_id)))");
    LoggerService::i("Table user_system_settings created");
}

// Continues the Android priorities 21 and 22 given out in version 36.
void addEdenNightly(DatabaseAdapter& db) {
    addEdenVariant(db, 10134, "Nightly", "dev.eden.eden_nightly", 23);
    LoggerService::i("Eden Nightly added to emulators and possible paths");
}

// The counters start at 0, while last_visit and fav_region stay NULL until something fills them.
void addScraperAccountInfo(DatabaseAdapter& db) {
    db.addMissingColumns("user_screenscraper_credentials",
                         {"requests_today INTEGER DEFAULT 0", "max_requests_per_day INTEGER DEFAULT 0",
                          "requests_ko_today INTEGER DEFAULT 0", "max_requests_ko_per_day INTEGER DEFAULT 0",
                          "max_download_speed INTEGER DEFAULT 0", "visites INTEGER DEFAULT 0",
                          "last_visit TEXT", "fav_region TEXT"});
}

// With NOCASE, "C:/Roms/Zelda.zip" and "c:/roms/zelda.zip" count as one path, so rows that used to
// coexist now clash. dropsClashes lets the later one go, and kMostValuedGameFirst decides which
// comes first and is kept. SQLite folds only the letters A to Z: paths that differ in "É" and "é"
// remain two games.
void makeRomPathsCaseBlind(DatabaseAdapter& db) {
    const QString definition = QString(R"(
        app_system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
        app_emulators_id INTEGER,
        rom_path TEXT NOT NULL COLLATE NOCASE UNIQUE,
        %1)")
                                   .arg(kGameColumns);
    rebuildTable(db, {.table = "user_roms",
                      .definition = definition,
                      .clauses = kMostValuedGameFirst,
                      .dropsClashes = true});
}

// Makes identifiers unique per operating system in place of names. SQLite treats NULLs as
// different from each other, so emulators that have no identifier yet do not clash. One identifier
// may also appear under two operating systems; only a repeat under the same os_id is dropped.
void makeEmulatorsUniqueByIdentifier(DatabaseAdapter& db) {
    const QString definition = QString(R"(
        id INTEGER PRIMARY KEY,
        os_id INTEGER NOT NULL REFERENCES app_os(id) ON DELETE CASCADE,
        system_id INTEGER NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
        %1,
        unique_identifier TEXT,
        UNIQUE(os_id, unique_identifier))")
                                   .arg(kEmulatorColumns);
    rebuildTable(db, {.table = "app_emulators", .definition = definition, .dropsClashes = true});
}

// Used by versions 45 and 46. IF NOT EXISTS on both the table and the index lets it run where they
// are already there.
void createEmulatorConfig(DatabaseAdapter& db) {
    db.execute(R"(
        CREATE TABLE IF NOT EXISTS user_emulator_config (
            emulator_unique_id TEXT NOT NULL,
            emulator_path TEXT NOT NULL,
            is_user_default INTEGER DEFAULT NULL,
            created_at TEXT DEFAULT CURRENT_TIMESTAMP,
            updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
            PRIMARY KEY(emulator_unique_id));
        CREATE INDEX IF NOT EXISTS idx_user_emulator_config_is_user_default
            ON user_emulator_config(is_user_default))");
}

// Needs the identifiers of version 43 and the integer ids of app_emulators, which version 49
// removes. A path whose emulator is gone or has no identifier is not carried over. Without the old
// table, this only makes sure that the new one exists.
void keyEmulatorPathsByIdentifier(DatabaseAdapter& db) {
    createEmulatorConfig(db);
    // One identifier serves every operating system, so it can come twice: the latest path wins.
    if (db.hasTable("user_standalone_emu_dir")) {
        // Newest first matters because OR IGNORE keeps the first row for a key. Say the Windows
        // and Linux rows of one emulator share an identifier and were updated at 10:00 and 12:00:
        // the Linux path goes in, then the Windows row hits the primary key and is skipped. A row
        // already in the new table wins over both.
        db.execute(R"(
            INSERT OR IGNORE INTO user_emulator_config
                (emulator_unique_id, emulator_path, is_user_default, created_at, updated_at)
            SELECT e.unique_identifier, old.emulator_path, old.is_user_default, old.created_at, old.updated_at
            FROM user_standalone_emu_dir old JOIN app_emulators e ON old.app_emulators_id = e.id
            WHERE e.unique_identifier IS NOT NULL
            ORDER BY old.updated_at DESC;
            DROP TABLE user_standalone_emu_dir)");
    }
    LoggerService::i("Migration v45 completed successfully");
    LoggerService::i("   user_standalone_emu_dir renamed to user_emulator_config");
    LoggerService::i("   Now uses unique_identifier for stability across app restarts");
}

/// Mends what a release that skipped or broke off version 45 left behind.
void ensureEmulatorConfig(DatabaseAdapter& db) {
    // Both answers are taken before anything changes. After a normal version 45 only the new table
    // exists and nothing happens; with neither table, an empty one is created.
    const bool hasOld = db.hasTable("user_standalone_emu_dir");
    const bool hasNew = db.hasTable("user_emulator_config");
    if (hasOld && hasNew) {
        LoggerService::i("Both tables exist - dropping old table");
        // The new table takes precedence, so nothing is copied across from the old one.
        db.execute("DROP TABLE user_standalone_emu_dir");
        LoggerService::i("Old user_standalone_emu_dir table dropped");
    } else if (hasOld) {
        LoggerService::w("Old table exists, new table missing - running v45 migration");
        LoggerService::i(QString("Migration v45: ") + kEmulatorConfigTitle);
        // Runs inside the transaction of version 46, so an error here undoes the copy and the drop
        // together.
        keyEmulatorPathsByIdentifier(db);
    } else if (!hasNew) {
        LoggerService::i("Creating user_emulator_config table from scratch");
        createEmulatorConfig(db);
        LoggerService::i("user_emulator_config table created");
    }
}

} // namespace

// Versions 41 and 42 extend the table from 37, and 44 needs the column from 43, so renumbering
// would break them. Version 47 may fail: its error is logged, the version is stamped and the
// upgrade goes on.
QList<Migration> versions36To47() {
    return {
        {36, "Re-indexing standalones and adding Eden variants", addEdenVariants},
        {37, "Adding user_system_settings table", createSystemSettings},
        {38, "Adding Eden Nightly version for Android", addEdenNightly},
        {39, "Adding more user info to screenscraper credentials", addScraperAccountInfo, "complete"},
        {40, "Unifying ROM paths with NOCASE and cleaning duplicates", makeRomPathsCaseBlind, "completed"},
        {41, "Adding custom images to user_system_settings",
         addColumns("user_system_settings", {"custom_carousel_logo TEXT", "custom_grid_logo TEXT"}, kAdded)},
        {42, "Adding game name display options to user_system_settings",
         addColumns("user_system_settings",
                    {"hide_extension INTEGER DEFAULT 1", "hide_parentheses INTEGER DEFAULT 1",
                     "hide_brackets INTEGER DEFAULT 1"},
                    kAdded)},
        {43, "Adding unique_identifier to app_emulators",
         addColumns("app_emulators", {"unique_identifier TEXT"}, kAddedToOrExists)},
        {44, "Removing UNIQUE name constraint from app_emulators", makeEmulatorsUniqueByIdentifier,
         "completed successfully"},
        {45, kEmulatorConfigTitle, keyEmulatorPathsByIdentifier},
        {46, "Ensuring user_emulator_config table exists", ensureEmulatorConfig},
        {.version = 47,
         .title = "Adding setup_completed to user_config",
         .run = addColumns("user_config", {"setup_completed INTEGER DEFAULT 0"}, kAddedToOrExists),
         .mayFail = true},
    };
}

} // namespace lb::SqliteMigrations
