/*
 * Puts databases of older schema versions in place and checks what opening them makes of their
 * shape and rows. installOldDatabase swaps the file, optionally altered by some SQL, and the next
 * use of db() opens it and runs the migrations; file() reads the same file without them. Many
 * tests therefore compare two runs, one from an untouched old file and one from a file that was
 * altered or interrupted. The order matters throughout: whatever describes the old or the new
 * state must be read before the next swap or opening changes it.
 */
#include "base/files.h"
#include "data/game_lists.h"
#include "data/game_rows.h"
#include "data/rom_scan.h"
#include "data/schema.h"
#include "data/sqlite_config_service.h"
#include "data/system_catalogue.h"
#include "platform/assets.h"
#include "support/child_process.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

/// A library whose database can be swapped for one that an older release wrote.
struct Upgrade : testing::Test, TestLibrary {
    /// The file as it is, without an upgrade.
    DatabaseAdapter file() const { return DatabaseAdapter::open(userData("data.sqlite")); }

    // Goes through file(), so it also works after a failed upgrade, when db() throws, and does not
    // start one itself.
    int storedVersion() const { return file().queryValue("PRAGMA user_version").toInt(); }

    // Runs on db(), so the first call after a swap is what triggers the upgrade.
    static QStringList texts(const QString& sql) { return db().prepare(sql).texts(); }

    /// A partial index by its whole definition too, since a query uses it only for the rows it holds.
    static QStringList columnsAndIndexes() {
        // The entries look like "user_roms.filename" or "idx_user_roms_ra_hash on user_roms".
        // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no SQL and are left out.
        return texts(R"(
            SELECT t.name || '.' || c.name FROM sqlite_master t, pragma_table_info(t.name) c
            UNION SELECT name || ' on ' || tbl_name FROM sqlite_master
            WHERE type IN ('index', 'trigger') AND sql NOT NULL
            UNION SELECT sql FROM sqlite_master WHERE type = 'index' AND sql LIKE '% WHERE %')");
    }

    /// Every row of every table, but for the time stamps.
    static QStringList contents() {
        QStringList lines;
        for (const QString& table :
             texts("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            for (const Row& row : db().query(table)) {
                // The reference stays valid because the list does not grow until this row is
                // finished.
                QString& line = lines.emplace_back(table);
                for (const auto& [column, value] : row.asKeyValueRange()) {
                    // A missing value is written as NULL, which keeps it apart from an empty text.
                    if (!column.endsWith("_at"))
                        line += QString(" %1=%2").arg(column, textOf(value, "NULL"));
                }
            }
        }
        return lines;
    }
};

struct UpgradeFrom : Upgrade, testing::WithParamInterface<int> {};

// Each test runs once per starting version and is named after it, such as
// Versions/UpgradeFrom.KeepsTheUsersDataAndThenScansAndLists/52.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFrom, testing::Values(4, 47, 52, 92, 93, 98),
                         testing::PrintToStringParamName());

TEST_P(UpgradeFrom, EndsWithEveryColumnAndIndexOfANewDatabase) {
    // Has to be read before the swap, while the library still holds a new database.
    const QStringList ofNewDatabase = columnsAndIndexes();
    installOldDatabase(GetParam());
    // The log must start before the next use of db(), since the migrations write their lines
    // during that opening.
    startLog();

    const QStringList upgraded = columnsAndIndexes();
    // Checked in one direction only: an upgraded file may hold more than a new one, but not less.
    for (const QString& each : ofNewDatabase)
        EXPECT_TRUE(upgraded.contains(each)) << each;
    EXPECT_EQ(storedVersion(), Schema::kVersion);
    EXPECT_THAT(texts("PRAGMA foreign_keys"), ElementsAre("1"));
    EXPECT_THAT(texts("PRAGMA foreign_key_check"), IsEmpty());
    // One line per version passed: with 99 as the current version, a file from 93 gives six.
    EXPECT_EQ(log().count("Executing migration to version "), Schema::kVersion - GetParam());
    EXPECT_FALSE(log().contains("Error in migration")) << log();

    // Replacing drops a row that the old file may already have, so the hide columns checked next
    // show the defaults of the upgraded table and not old values.
    db().insert("user_system_settings", {{"app_system_id", "nes"}}, ConflictAlgorithm::replace);
    EXPECT_EQ(count("user_system_settings WHERE app_system_id = 'nes' AND hide_extension AND "
                    "hide_parentheses AND hide_brackets"),
              1);
    // Counted before the system is removed, because its games go with it. Each of them must leave
    // a row in user_kept_games.
    const int nesGames = count("user_roms WHERE app_system_id = 'nes'");
    db().remove("app_systems", "id = 'nes'");
    EXPECT_EQ(count("user_roms WHERE app_system_id = 'nes'"), 0);
    EXPECT_EQ(count("user_kept_games WHERE app_system_id = 'nes'"), nesGames);
}

TEST_P(UpgradeFrom, KeepsTheUsersDataAndThenScansAndLists) {
    // Taken from a new database, to show later that the upgrade also brings the system catalogue
    // to the same content.
    const QStringList saveFolders = SqliteService::getSystemByFolderName("nes").luxsync.linuxSyncFolder;
    installOldDatabase(GetParam());
    // The old file already knows Kick.nes and Run.nes, so the scan below may add only New.nes.
    for (const char* name : {"nes/Kick.nes", "nes/Run.nes", "nes/New.nes"})
        writeRom(name);
    reopen();

    const ConfigModel config = SqliteConfigService::loadConfig();
    EXPECT_EQ(config.paletteName, "oled");
    EXPECT_EQ(config.gameViewMode, "grid");
    EXPECT_EQ(config.gameCarouselCardStyle, "fanart");
    EXPECT_FALSE(config.videoSound);
    EXPECT_NO_THROW(SqliteConfigService::saveConfig(config));
    EXPECT_THAT(texts("SELECT ra_user FROM user_config"), ElementsAre("player"));
    // The two columns are joined: "scraper" and "en".
    EXPECT_THAT(texts("SELECT username || preferred_language FROM user_screenscraper_credentials"),
                ElementsAre("scraperen"));
    EXPECT_EQ(count("user_screenscraper_system_config WHERE app_system_id = 'nes' AND NOT enabled"), 1);
    EXPECT_EQ(count("user_detected_systems WHERE app_system_id = 'nes' AND actual_folder_name = 'nes'"), 1);

    const ScanRequest request{SqliteService::getSystemByFolderName("nes"),
                              await(SqliteDatabaseService::getExistingSubdirectories({roms()}))};
    EXPECT_EQ(request.system.luxsync.linuxSyncFolder, saveFolders);
    EXPECT_EQ(await(SqliteDatabaseService::scanSystemRoms(request)), ScanSummary{.added = 1});

    QStringList games;
    for (const DatabaseGameModel& game :
         SqliteService::readGames(SqliteService::getDatabase(), {.systemId = "nes"}))
        games.append(QString("%1 %2 %3 %4")
                         .arg(game.filename)
                         .arg(game.isFavorite)
                         .arg(game.playTime)
                         .arg(game.screenscraperRealName)
                         .trimmed());
    // Name, favourite, seconds played and scraped name; trimmed() removes the space left where
    // there is no scraped name.
    EXPECT_THAT(games, ElementsAre("Kick.nes 1 3600 Kick Off", "New.nes 0 0", "Run.nes 0 60"));
}

TEST_F(Upgrade, AFailedStepIsUndoneAndTheNextOpeningEndsTheSame) {
    installOldDatabase(4);
    // The result of an undisturbed upgrade, which each interrupted one below must match.
    const QStringList shape = columnsAndIndexes();
    const QStringList rows = contents();

    // A view takes a name that the step needs, mostly after it has done part of its work.
    const std::pair<QString, int> faults[] = {
        {"user_roms_new", 7},
        {"user_config_new", 23},
        {"app_emulators_new", 43},
        {"app_systems_new", 47},
        {"idx_user_roms_ra_hash", Schema::kVersion - 1},
        {"user_kept_games", Schema::kVersion - 1},
        {"user_save_conflicts", Schema::kVersion - 1},
        {"app_catalogue_stamp", Schema::kVersion - 1},
        {"idx_user_roms_last_played", 97},
    };
    // The number is the version before the failing step: a view called user_roms_new stops the
    // step to 8, so the file must remain at 7.
    for (const auto& [name, lastGoodVersion] : faults) {
        SCOPED_TRACE(name);
        installOldDatabase(4, "CREATE VIEW " + name + " AS SELECT 1");
        EXPECT_THROW((void)db(), Error);
        // The second try shows that a failed opening leaves no half-upgraded database in use and
        // does not skip the step.
        EXPECT_THROW((void)db(), Error);
        EXPECT_EQ(storedVersion(), lastGoodVersion);

        // Removed through file(), because db() would run into the view again. The next opening
        // goes on from the last good version.
        file().execute("DROP VIEW " + name);
        EXPECT_EQ(columnsAndIndexes(), shape);
        EXPECT_EQ(contents(), rows);
    }
}

TEST_F(Upgrade, AProcessKilledAtAnyStatementOfTheLastStepLeavesTheOldFileOrTheNewOne) {
    installOldDatabase(98);
    const QString old = path("version 98");
    // The copy must be made before columnsAndIndexes() below, which upgrades the original.
    copyFileAtomically(userData("data.sqlite"), old);
    const QStringList shape = columnsAndIndexes();
    const QStringList rows = contents();
    // The version, then the indexes of the games and how many of them are partial.
    const auto killedFile = [&] {
        // Gives a text such as "98 8 1": version 98 with eight indexes on user_roms, one of them
        // partial.
        return file()
            .queryValue("SELECT (SELECT user_version FROM pragma_user_version) || ' ' || COUNT(*) || ' ' || "
                        "SUM(partial) FROM pragma_index_list('user_roms')")
            .toString();
    };

    int statements = 0;
    // The child is killed after 0, 1, 2 and more statements until it gets through the whole
    // opening. A failure ends the loop too, as it might otherwise not stop.
    for (bool finished = false; !finished && !HasFailure(); ++statements) {
        SCOPED_TRACE(statements);
        SqliteService::closeDatabase();
        // A log left by the killed child belongs to the previous copy, and SQLite could apply it
        // to the fresh one.
        for (const char* name : {"data.sqlite-wal", "data.sqlite-shm"})
            QFile::remove(userData(name));
        copyFileAtomically(old, userData("data.sqlite"));
        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            (void)db();
        });
        // Only the index of the times played partial at 98, four more at 99, and never one missing.
        EXPECT_THAT(killedFile(), AnyOf("98 8 1", "99 8 5"));
        // Opens the file in this process, which finishes the upgrade; the state after the kill
        // therefore had to be read first.
        EXPECT_EQ(columnsAndIndexes(), shape);
        EXPECT_EQ(contents(), rows);
    }
    // Guards against a loop that tested nothing: a child that survived the first round would leave
    // this at 1.
    EXPECT_GT(statements, 10);
}

TEST_F(Upgrade, AFileWithoutAVersionRunsTheWholeChain) {
    writeRom("SWITCH/Quest.nsp");
    // Version 0 makes every step run on tables that already have the shape of version 4.
    installOldDatabase(4, "PRAGMA user_version = 0");
    startLog();

    // The folder is recorded as it is spelled on disk, not as the catalogue spells it.
    EXPECT_THAT(texts("SELECT actual_folder_name FROM user_detected_systems WHERE app_system_id = 'switch'"),
                ElementsAre("SWITCH"));
    EXPECT_THAT(texts("SELECT DISTINCT system_id FROM app_system_folders ORDER BY 1"),
                ElementsAre("nes", "ps2", "switch"));
    for (const char* table : {"app_standalone_emu", "user_standalone_emu_dir", "app_alternative_emulators",
                              "app_arcade_names", "app_emulator_possible_paths"})
        EXPECT_FALSE(db().hasTable(table)) << table;
    // Versions without a step of their own are logged and passed, and do not stop the chain.
    for (const char* line : {"No migration defined for version 4", "No migration defined for version 60",
                             "Column theme_name renamed to palette_name", "Column dock_apps added via v91"})
        EXPECT_TRUE(log().contains(line)) << line;
    EXPECT_EQ(log().count("Migration v50: "), 2);
}

TEST_F(Upgrade, ARecentFileThatLostItsVersionKeepsEverything) {
    const QString romFolder = "INSERT INTO user_rom_folders (path) VALUES ('/roms');";
    installOldDatabase(92, romFolder);
    const QStringList rows = contents();

    // Only the version differs from the file above, so early steps meet tables of a much later
    // shape and must not cost any rows.
    installOldDatabase(92, romFolder + "PRAGMA user_version = 0");
    EXPECT_EQ(contents(), rows);
    EXPECT_EQ(storedVersion(), Schema::kVersion);
}

TEST_F(Upgrade, GamesLastPlayedAtTimesThatNoIndexMayHoldStayWritable) {
    // SQLite puts no current time in an index: "now" would fail the step and every later write of the row.
    installOldDatabase(93, "UPDATE user_roms SET last_played = 'now' WHERE filename = 'Kick.nes';"
                           "UPDATE user_roms SET last_played = 'never' WHERE filename = 'Run.nes'");
    // Neither 'now' nor 'never' counts as a time played, so both games are missing from the list.
    EXPECT_THAT(SqliteService::readRecentlyPlayedGames(db(), 5), IsEmpty());
    EXPECT_EQ(storedVersion(), Schema::kVersion);

    const QString kicked =
        db().queryValue("SELECT rom_path FROM user_roms WHERE filename = 'Kick.nes'").toString();
    // This write would fail if the index still had to evaluate the old 'now'. Run.nes keeps its
    // 'never' and stays out of the list.
    SqliteService::recordRomPlayed(kicked);
    const QList<DatabaseGameModel> recent = SqliteService::readRecentlyPlayedGames(db(), 5);
    ASSERT_EQ(recent.size(), 1);
    EXPECT_EQ(recent.front().filename, "Kick.nes");
}

TEST_F(Upgrade, EmulatorPathsAndChoicesFollowTheirIdentifiers) {
    // The added column equals the name, so a path stored under an emulator's name can be followed
    // to its identifier.
    installOldDatabase(
        4, "ALTER TABLE app_emulators ADD COLUMN unique_identifier TEXT; UPDATE app_emulators SET "
           "unique_identifier = name");
    EXPECT_THAT(texts("SELECT emulator_unique_id || ' ' || emulator_path FROM user_emulator_config"),
                ElementsAre("Own own.exe"));

    installOldDatabase(47);
    // Kick.nes keeps its chosen emulator under the unique identifier; Run.nes had none and must
    // not be given one.
    EXPECT_THAT(
        texts("SELECT filename || ' ' || IFNULL(app_emulator_unique_id, 'none') FROM user_roms ORDER BY 1"),
        ElementsAre("Kick.nes nes.ra.core", "Run.nes none"));
    EXPECT_THAT(texts("SELECT emulator_path FROM user_emulator_config"), ElementsAre("/opt/retroarch"));
    EXPECT_THAT(texts("SELECT custom_background_path FROM user_system_settings"), ElementsAre("mine.png"));
}

TEST_F(Upgrade, KeepsEveryRomFolderAndTheFinishedSetUp) {
    installOldDatabase(52);
    startLog();

    const ConfigModel config = SqliteConfigService::loadConfig();
    EXPECT_THAT(config.romFolders, ElementsAre("content://roms", path("roms")));
    EXPECT_TRUE(config.setupCompleted);
    EXPECT_EQ(count("user_roms"), 2);
    EXPECT_TRUE(log().contains("Legacy path detected, kept: content://roms"));
}

TEST_F(Upgrade, TheAllSystemTakesItsRowsAlongToItsNewId) {
    // With unique folder names version 65 cannot add a second "All" beside the old one.
    for (const char* alteration : {"", "CREATE UNIQUE INDEX one_each ON app_systems(folder_name)"}) {
        installOldDatabase(52, alteration);
        EXPECT_THAT(texts("SELECT id FROM app_systems WHERE folder_name = 'all'"), ElementsAre("all"));
        EXPECT_EQ(
            count("user_system_settings WHERE app_system_id = 'all' AND custom_background_path = 'all.png'"),
            1);
        // The old detection date proves that the row was moved; a row made anew would carry
        // another date.
        EXPECT_EQ(count("user_detected_systems WHERE app_system_id = 'all' AND detected_at = '2024-02-02'"),
                  1);
    }
}

TEST_F(Upgrade, SurvivesWhatAnOlderReleaseLeftHalfDone) {
    // The rename is already done and the rebuild table exists with a useless shape, so the step
    // may neither repeat the rename nor rely on that table.
    installOldDatabase(52, R"(
        ALTER TABLE user_system_settings RENAME COLUMN custom_grid_logo TO custom_background_path;
        CREATE TABLE user_system_settings_new (half))");
    EXPECT_THAT(texts("SELECT custom_background_path FROM user_system_settings"), ElementsAre("all.png"));
}

TEST_F(Upgrade, FindsTheRowsThatAnOlderReleaseLeftAsideInAnInterruptedRebuild) {
    // The rows may sit wholly in the table set aside, beside an empty or narrower new table, or be
    // split between both, as with the favourites.
    const std::pair<int, const char*> leftovers[] = {
        {4, "ALTER TABLE user_roms RENAME TO user_roms_old"},
        {4, "ALTER TABLE user_roms RENAME TO user_roms_old; CREATE TABLE user_roms (filename TEXT, title_id "
            "TEXT, "
            "title_name TEXT)"},
        {4, "CREATE TABLE user_roms_old AS SELECT * FROM user_roms WHERE is_favorite; DELETE FROM user_roms "
            "WHERE is_favorite"},
        {4, "CREATE TABLE user_roms_temp AS SELECT * FROM user_roms; DELETE FROM user_roms"},
        {4, "ALTER TABLE user_config RENAME TO user_config_old"},
        {4, "ALTER TABLE user_standalone_emu_dir RENAME TO user_standalone_emu_dir_old"},
        {52, "ALTER TABLE user_system_settings RENAME TO user_system_settings_new"},
    };
    for (const auto& [version, alteration] : leftovers) {
        SCOPED_TRACE(alteration);
        installOldDatabase(version);
        // contents() lists every table, so the comparison also fails if the table set aside is
        // still there afterwards.
        const QStringList rows = contents();

        installOldDatabase(version, alteration);
        EXPECT_EQ(contents(), rows);
        EXPECT_EQ(storedVersion(), Schema::kVersion);
    }
}

TEST_F(Upgrade, TheSqlAssetRunsWholeOrNotAtAll) {
    const QString asset = "assets/data/06_app_insert_app_emulators[macos].sql";
    // One semicolon stands in a comment and one inside a text, so cutting the script at each
    // semicolon would break it.
    const QByteArray statement = "-- A comment; no statement.\nINSERT INTO app_os VALUES (9, 'a;b');";
    installOldDatabase(4);
    Assets::setRoot(path("assets"));

    // The new asset folder is still empty, so the step that needs this script cannot run.
    EXPECT_THROW((void)db(), Error);
    // The INSERT succeeds before the bad text fails. It must be undone together with the step,
    // which leaves the version at 16.
    write(asset, statement + "NOT SQL");
    EXPECT_THROW((void)db(), Error);
    EXPECT_EQ(storedVersion(), 16);
    // With a valid script the step runs again from 16, and the row is there exactly once despite
    // the earlier try.
    write(asset, statement);
    EXPECT_EQ(count("app_os WHERE name = 'a;b'"), 1);
}

} // namespace
} // namespace lb::test
