/*
 * Covers how the shared database is opened, created, repaired and moved, and how the achievements
 * list is loaded from its SQL asset. Most tests close the connection, alter the files or tables
 * behind it, and let the next getDatabase() or count put things right, since the work under test
 * happens during opening. The library or sandbox of a test supplies the folders. The failures are
 * provoked for real: a child process that dies, a missing assets folder, an SQLite file layer that
 * returns I/O errors.
 */
#include "base/files.h"
#include "data/achievements_game_list.h"
#include "data/database_files.h"
#include "data/schema.h"
#include "platform/assets.h"
#include "support/child_process.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <sqlite3.h>

namespace lb::test {
namespace {

using SqliteService::closeDatabase;
using SqliteService::getDatabase;
using testing::HasSubstr;

// Opens the database if need be, so it also checks that opening works on whatever the caller left
// behind. The counts are exact: adding a table, index or trigger to the schema means changing them
// here.
void expectFreshSchema() {
    EXPECT_EQ(getDatabase().queryValue("PRAGMA user_version").toInt(), Schema::kVersion);
    EXPECT_EQ(getDatabase().queryValue("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(TestLibrary::count("sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), 23);
    EXPECT_EQ(TestLibrary::count("sqlite_master WHERE name LIKE 'idx_%'"), 22);
    EXPECT_EQ(TestLibrary::count("sqlite_master WHERE type = 'trigger'"), 19);
    EXPECT_EQ(TestLibrary::count("app_os"), 5);
    EXPECT_EQ(TestLibrary::count("app_systems WHERE id = 'all'"), 1);
    EXPECT_EQ(TestLibrary::count("user_screenscraper_config WHERE region_priority LIKE '[\"wor\"%'"), 1);
    EXPECT_EQ(TestLibrary::count("user_config"), 0);
}

/// Leaves a database at `path` whose only favourite is still in the journal, as after a crash.
void leaveCrashedDatabase(const TestLibrary& library, const QString& path) {
    // Empties the journal into the main file first, so that the game added next is in the journal
    // alone. The copies are made before closeDatabase(), because SQLite folds the journal into the
    // main file and deletes it when the last connection closes.
    library.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    library.addGame("nes", "Kept.nes", {{"is_favorite", 1}});
    for (const char* suffix : {"", "-wal"})
        copyFileAtomically(library.db().path() + suffix, path + suffix);
    closeDatabase();
}

TEST(Opening, AProcessKilledAtAnyStatementOfCreationLeavesAFileThatOpens) {
    int statements = 0;
    // Round n lets the child run n statements of the creation before it dies, then opens what is
    // left in this process. The loop ends with the first child that survives, or at a failed
    // expectation.
    for (bool finished = false; !finished && !HasFailure(); ++statements) {
        const Sandbox sandbox;
        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            (void)getDatabase();
        });
        SCOPED_TRACE(statements);
        expectFreshSchema();
    }
    // Guards against a loop that proves nothing: if the child were never killed, round 0 would
    // survive and statements would end at 1.
    EXPECT_GT(statements, 40);
}

TEST(Opening, AFailedCreationIsTriedAgainFromNothing) {
    const Sandbox sandbox;
    Assets::setRoot(sandbox.path("no assets"));
    EXPECT_THROW((void)getDatabase(), Error);

    // The sandbox is still the same, so this attempt meets whatever the failed one left there.
    Assets::setRoot(sourcePath("assets"));
    expectFreshSchema();
}

TEST(Opening, ALaterVersionAndAForeignFileAreRefusedUntouched) {
    const Sandbox sandbox;
    const QString path = sandbox.userData("data.sqlite");
    createFolder(sandbox.userData());
    // The temporary adapter closes at the end of this statement, before the file's bytes are read
    // below.
    DatabaseAdapter::open(path).execute(
        QString("CREATE TABLE future (x); PRAGMA user_version = %1").arg(Schema::kVersion + 1));

    // The first contents are a database one version ahead of the schema, the second are no
    // database at all. Comparing the bytes shows that the refusal wrote nothing.
    for (const QByteArray& contents : {readFile(path), QByteArray(4096, 'x')}) {
        writeFileAtomically(path, contents);
        EXPECT_THROW((void)getDatabase(), Error);
        EXPECT_TRUE(readFile(path) == contents);
    }
}

TEST(Opening, ALegacyDatabaseMovesInWithItsJournal) {
    for (const char* place : {"app/data.sqlite", "app/databases/data.sqlite"}) {
        const TestLibrary library;
        leaveCrashedDatabase(library, library.path(place));

        // While the user-data folder has a database of its own, the old one stays.
        (void)getDatabase();
        EXPECT_TRUE(QFile::exists(library.path(place)));

        closeDatabase();
        // With no database in the user-data folder, the next opening, made by count, takes over
        // the old one. The favourite was in the journal alone, so finding it proves that the
        // journal came along.
        QFile::remove(library.userData("data.sqlite"));
        EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1"), 1);
        for (const QString& file : DatabaseFiles::filesOf(library.path(place)))
            EXPECT_FALSE(QFile::exists(file)) << file;
    }
}

TEST(Opening, AfterADiskErrorTheJournalIsSetAsideAndTheOpeningTriedOnceMore) {
    const TestLibrary library;
    library.startLog();
    leaveCrashedDatabase(library, library.path("crashed"));
    const QByteArray journal = readFile(library.path("crashed-wal"));
    copyFileAtomically(library.path("crashed"), library.userData("data.sqlite"));
    writeFileAtomically(library.userData("data.sqlite-wal"), journal);
    // Occupies the first name for a journal set aside, so the new one has to go to "saved-2" and
    // leave this one as it is.
    writeFileAtomically(library.userData("data.sqlite-wal.saved"), "from an earlier failure");

    // Reading the journal fails for as long as it is there, and at first even without it.
    static bool anyJournalFails = true;
    // The copy of the default file layer is registered as the new default, so connections opened
    // without naming a layer go through it.
    sqlite3_vfs* const real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs failing = *real;
    failing.zName = "failing";
    failing.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* const system = sqlite3_vfs_find("unix");
        // SQLite calls xClose after a failed xOpen unless pMethods is null, so it has to be
        // cleared before returning an error.
        file->pMethods = nullptr;
        // In the first phase opening any journal fails. In the second it fails only while the file
        // has content, so it works once the old journal has been moved away.
        const bool fails = (flags & SQLITE_OPEN_WAL) && (anyJournalFails || QFileInfo(name).size() > 0);
        return fails ? SQLITE_IOERR : system->xOpen(system, name, file, flags, outFlags);
    };
    sqlite3_vfs_register(&failing, 1);
    // The retry fails too, and the journal must then be back under its own name with its contents
    // intact.
    EXPECT_THROW((void)getDatabase(), Error);
    EXPECT_TRUE(readFile(library.userData("data.sqlite-wal")) == journal);
    anyJournalFails = false;
    EXPECT_NO_THROW((void)getDatabase());
    // The connection uses the local file layer, so it has to close before that is unregistered and
    // goes out of scope.
    closeDatabase();
    sqlite3_vfs_unregister(&failing);
    sqlite3_vfs_register(real, 1);

    EXPECT_THAT(library.log().toStdString(), HasSubstr("Disk I/O error opening database"));
    EXPECT_TRUE(readFile(library.userData("data.sqlite-wal.saved-2")) == journal);
    EXPECT_EQ(readFile(library.userData("data.sqlite-wal.saved")), "from an earlier failure");
}

TEST(Opening, LateColumnsAndTheScraperRowAreRestored) {
    const TestLibrary library;
    library.db().execute(R"sql(
        ALTER TABLE user_system_settings DROP COLUMN hide_extension;
        ALTER TABLE app_emulators DROP COLUMN is_default_core;
        ALTER TABLE user_screenscraper_config DROP COLUMN scrape_media_types;
        DELETE FROM user_screenscraper_config;
        DROP TABLE app_lux_sync_state;
        INSERT INTO user_system_settings (app_system_id) VALUES ('nes');
        UPDATE app_emulators SET is_ra_compatible = 0)sql");
    closeDatabase();

    // This first count reopens the database, which brings the columns back. The 'nes' row was
    // inserted while hide_extension was gone, so it shows the value that existing rows receive.
    EXPECT_EQ(library.count("user_system_settings WHERE hide_extension = 0"), 1);
    EXPECT_EQ(library.count("app_emulators WHERE is_default_core = 1"), 0);
    EXPECT_EQ(library.count("user_screenscraper_config WHERE scrape_media_types LIKE '%box2D%'"), 1);
    EXPECT_EQ(library.count("app_lux_sync_state"), 0);
    EXPECT_GT(library.count("app_emulators WHERE is_ra_compatible = 1 AND name = 'DuckStation Standalone'"),
              0);
}

TEST(AchievementsGameList, SplitsAtSemicolonsOutsideQuotesAndComments) {
    // Comments are dropped, whereas semicolons and comment marks inside either kind of quotes stay
    // part of the statement. Empty statements and an unfinished comment yield nothing.
    const std::pair<QString, QStringList> cases[] = {
        {"A; -- it's; a comment\nB;", {"A", "B"}},
        {"/* x; -- */ A 'b;''--c' \"d';/*\"", {"A 'b;''--c' \"d';/*\""}},
        {"-- only /* comments\n ; ;/* unfinished", {}},
    };
    for (const auto& [text, statements] : cases)
        EXPECT_EQ(SqliteService::parseSqlStatements(text), statements) << text;
}

TEST(AchievementsGameList, ARefreshReplacesTheRowsOrKeepsThemAll) {
    const TestLibrary library;
    Assets::setRoot(library.path("assets"));
    const QByteArray insert = "INSERT INTO app_ra_game_list (game_id, title, console_id, console_name, hash) "
                              "VALUES (1, 'Ōkami; part 1', 7, 'NES', 'x');";
    // Two inserts give 2 rows, the broken asset leaves those 2, and the single insert replaces
    // them with 1. The semicolon in the title must not split the statement.
    const std::pair<QByteArray, int> steps[] = {{insert + insert, 2}, {insert + "NONSENSE;", 2}, {insert, 1}};
    for (const auto& [asset, rows] : steps) {
        library.write("assets/data/ra_insert.sql", asset);
        SqliteService::refreshRetroAchievementsData();
        EXPECT_EQ(library.count("app_ra_game_list WHERE title = 'Ōkami; part 1'"), rows);
    }

    // total_changes() counts the rows written since the connection was opened. Reading it first
    // opens the database, so the opening's own writes fall into `before`.
    const auto rowsWrittenByARefresh = [&] {
        const int before = library.db().queryValue("SELECT total_changes()").toInt();
        SqliteService::refreshRetroAchievementsData();
        return library.db().queryValue("SELECT total_changes()").toInt() - before;
    };
    closeDatabase();
    EXPECT_EQ(rowsWrittenByARefresh(), 0);
    // The asset is unchanged, so these refreshes write only because the stored rows or the record
    // of their source no longer fit.
    for (const char* damage : {"DELETE FROM app_ra_game_list", "UPDATE app_ra_game_list SET game_id = 9",
                               "DROP TABLE app_ra_game_list_source"}) {
        library.db().execute(damage);
        EXPECT_GT(rowsWrittenByARefresh(), 0) << damage;
        EXPECT_EQ(library.count("app_ra_game_list WHERE game_id = 1"), 1) << damage;
    }
}

} // namespace
} // namespace lb::test
