/*
 * Supplies the steps for versions 48 to 52, which replace integer keys with names and clear out
 * leftovers. Version 48 turns a system's id into its folder name across the tables that refer to
 * it, and 49 keys emulators by operating system and unique_identifier. Both rebuild the referring
 * tables first, while the old ids can still be joined, and the table that owns the key after them.
 * This relies on foreign keys being off, since the new references match nothing in between. The
 * remaining steps drop obsolete tables and a column.
 */
#include "base/error.h"
#include "data/migrations/legacy_tables.h"
#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

/// Rebuilds a table with its system's folder name in `column`. Rows of unknown systems are left behind.
void rekeyBySystemFolder(DatabaseAdapter& db, const QString& table, const QString& column,
                         const QString& otherColumns) {
    // Take system_id 53, whose system has the folder name "switch": the join finds row 53 in
    // app_systems, and the new table stores "switch" in the same column. The join is an inner one,
    // which is what leaves rows without a system behind.
    rebuildTable(
        db, {
                .table = table,
                .definition = QString("%1 TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE, %2")
                                  .arg(column, otherColumns),
                .computed = {{column, "s.folder_name"}},
                .clauses = QString("JOIN app_systems s ON old.%1 = s.id").arg(column),
            });
}

// The emulators keep their integer id here, because version 49 still needs it to match games to
// them.
void rekeyCatalogueTables(DatabaseAdapter& db) {
    rekeyBySystemFolder(db, "app_system_folders", "system_id", R"(
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        folder_name TEXT NOT NULL,
        UNIQUE(system_id, folder_name))");
    rekeyBySystemFolder(db, "app_system_extensions", "system_id", R"(
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        extension TEXT NOT NULL,
        UNIQUE(system_id, extension))");
    rekeyBySystemFolder(db, "app_emulators", "system_id",
                        QString(R"(
        id INTEGER PRIMARY KEY,
        os_id INTEGER NOT NULL REFERENCES app_os(id) ON DELETE CASCADE,
        %1,
        unique_identifier TEXT,
        UNIQUE(os_id, unique_identifier))")
                            .arg(kEmulatorColumns));
}

// The games keep app_emulators_id for version 49. Their paths are unique by exact case in this
// table until that version brings NOCASE back.
void rekeyUserTables(DatabaseAdapter& db) {
    rekeyBySystemFolder(db, "user_roms", "app_system_id",
                        "app_emulators_id INTEGER, rom_path TEXT NOT NULL UNIQUE," + kGameColumns);
    // The three hide switches now default to 0 instead of the 1 that version 42 gave them. A
    // default matters only for rows added later; copied rows keep their values.
    rekeyBySystemFolder(db, "user_system_settings", "app_system_id", R"(
        recursive_scan INTEGER DEFAULT 0,
        hide_extension INTEGER DEFAULT 0,
        hide_parentheses INTEGER DEFAULT 0,
        hide_brackets INTEGER DEFAULT 0,
        custom_carousel_logo TEXT,
        custom_grid_logo TEXT,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        UNIQUE(app_system_id))");
    rekeyBySystemFolder(db, "user_screenscraper_system_config", "app_system_id", R"(
        enabled INTEGER DEFAULT 1,
        updated_at TEXT,
        PRIMARY KEY (app_system_id))");
    rekeyBySystemFolder(db, "user_detected_systems", "app_system_id", R"(
        actual_folder_name TEXT,
        detected_at TEXT DEFAULT CURRENT_TIMESTAMP,
        UNIQUE(app_system_id))");
    // Metadata is unique by system and file name together, so the same file name may occur under
    // two systems.
    rekeyBySystemFolder(db, "user_screenscraper_metadata", "app_system_id", R"(
        filename TEXT NOT NULL,
        id_ra INTEGER,
        real_name TEXT,
        description_en TEXT, description_es TEXT, description_fr TEXT,
        description_de TEXT, description_it TEXT, description_pt TEXT,
        rating REAL,
        release_date TEXT, developer TEXT, publisher TEXT, genre TEXT, players TEXT,
        is_fully_scraped INTEGER DEFAULT 0,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        UNIQUE(app_system_id, filename))");
    rekeyBySystemFolder(db, "user_screenscraper_system_metadata", "app_system_id", R"(
        system_name TEXT,
        manufacturer TEXT,
        updated_at TEXT DEFAULT CURRENT_TIMESTAMP,
        UNIQUE(app_system_id))");
}

void keySystemsByFolderName(DatabaseAdapter& db) {
    rekeyCatalogueTables(db);
    rekeyUserTables(db);
    // Last, because the others look up their systems by the old ids.
    const QString definition = R"(
        id TEXT PRIMARY KEY,
        screenscraper_id INTEGER,
        ra_id INTEGER,
        real_name TEXT NOT NULL,
        folder_name TEXT NOT NULL,
        launch_date TEXT,
        description TEXT)";
    // Row 54 with the folder name "android" gets the id "android". Folder names have to differ
    // from system to system, because a repeat would break the primary key and, with no
    // dropsClashes here, fail the step.
    rebuildTable(db,
                 {.table = "app_systems", .definition = definition, .computed = {{"id", "old.folder_name"}}});
}

// IF EXISTS lets several versions drop the same table. The name is joined into the SQL because
// SQLite cannot bind a table name as a parameter, so pass only fixed names.
void dropObsoleteTable(DatabaseAdapter& db, const QString& table) {
    db.execute("DROP TABLE IF EXISTS " + table);
    LoggerService::i("Dropped obsolete " + table + " table");
}

// Replaces a game's single emulator id with two columns, operating system and identifier, as that
// pair becomes the primary key of the emulators. The integer id is gone afterwards.
void keyEmulatorsByIdentifier(DatabaseAdapter& db) {
    // The games go first, while the emulators still have the ids that they refer to.
    const QString games = QString(R"(
        app_system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
        app_emulator_unique_id TEXT,
        app_emulator_os_id INTEGER,
        rom_path TEXT NOT NULL COLLATE NOCASE UNIQUE,
        %1,
        FOREIGN KEY (app_emulator_os_id, app_emulator_unique_id)
            REFERENCES app_emulators(os_id, unique_identifier))")
                              .arg(kGameColumns);
    // A game set to emulator 10121 gets that row's identifier and its os_id, 2. LEFT JOIN keeps
    // games with no matching emulator and gives them NULL in both columns, which a foreign key in
    // SQLite accepts. Paths become case blind again, so two that differ only in case clash, and
    // the one that kMostValuedGameFirst puts first stays.
    rebuildTable(db, {.table = "user_roms",
                      .definition = games,
                      .computed = {{"app_emulator_unique_id", "e.unique_identifier"},
                                   {"app_emulator_os_id", "e.os_id"}},
                      .clauses = QString("LEFT JOIN app_emulators e ON old.app_emulators_id = e.id") +
                                 kMostValuedGameFirst,
                      .dropsClashes = true});

    const QString emulators = QString(R"(
        unique_identifier TEXT NOT NULL,
        os_id INTEGER NOT NULL REFERENCES app_os(id) ON DELETE CASCADE,
        system_id TEXT NOT NULL REFERENCES app_systems(id) ON DELETE CASCADE,
        %1,
        PRIMARY KEY (os_id, unique_identifier))")
                                  .arg(kEmulatorColumns);
    // Identifiers are now NOT NULL, so emulators without one are left out. The pair has been
    // UNIQUE since version 44, so the remaining rows cannot clash on the new primary key.
    rebuildTable(db, {.table = "app_emulators",
                      .definition = emulators,
                      .clauses = "WHERE old.unique_identifier IS NOT NULL"});
    // In the order of the release that first made this step, which built the emulators' table first.
    for (const char* line :
         {"Created app_emulators_new table", "Copied data to app_emulators_new",
          "Created user_roms_new table", "Migrated user_roms data", "Renamed user_roms_new to user_roms",
          "Renamed app_emulators_new to app_emulators"})
        LoggerService::i(line);

    try {
        // Failing here is tolerated while the transaction holds, as version 50 tries to drop the
        // same table again.
        dropObsoleteTable(db, "user_detected_emulator_path");
    } catch (const std::exception& error) {
        // After some errors, such as a full disk, SQLite has already undone the whole step.
        if (!db.isInTransaction())
            throw;
        LoggerService::w("Could not drop user_detected_emulator_path: " + errorText(error));
    }
}

// Runs for version 50 and once more for 51, and is logged as v50 both times. The two drops share a
// transaction, so if the second fails the first is undone. Should the repeat fail too, the chain
// still moves on to 52.
void dropObsoleteTables(DatabaseAdapter& db) {
    dropObsoleteTable(db, "user_detected_emulator_path");
    dropObsoleteTable(db, "app_alternative_emulators");
}

// Leaving rom_folder out of the definition is what removes it; version 28 has already copied its
// value to user_rom_folders. The other columns, up to setup_completed from version 47, must be
// listed or they would be lost as well.
void dropRomFolderColumn(DatabaseAdapter& db) {
    rebuildTable(db, {"user_config", R"(
        id INTEGER PRIMARY KEY CHECK (id = 1),
        last_scan TEXT,
        game_view_mode TEXT DEFAULT 'list',
        system_view_mode TEXT DEFAULT 'grid',
        theme_name TEXT DEFAULT 'system',
        video_sound INTEGER DEFAULT 1,
        ra_user TEXT,
        show_game_info INTEGER DEFAULT 0,
        is_fullscreen INTEGER DEFAULT 1,
        bartop_exit_poweroff INTEGER DEFAULT 0,
        scan_on_startup INTEGER DEFAULT 1,
        setup_completed INTEGER DEFAULT 0)"});
}

} // namespace

// There is no entry for 51, since stepFor turns that number into 50. Version 50 may fail, which is
// why the chain can reach its second try; an error in 48, 49 or 52 is rolled back and ends the
// upgrade.
QList<Migration> versions48To52() {
    return {
        {48, "Refactoring app_systems to use String ID", keySystemsByFolderName, "completed successfully"},
        {49, "Refactoring app_emulators to use unique_identifier as PK", keyEmulatorsByIdentifier,
         "completed successfully"},
        // Version 51 runs this one again.
        {.version = 50,
         .title = "Dropping obsolete tables with incompatible foreign keys",
         .run = dropObsoleteTables,
         .mayFail = true},
        {52, "Removing obsolete rom_folder column from user_config", dropRomFolderColumn,
         "completed successfully"},
    };
}

} // namespace lb::SqliteMigrations
