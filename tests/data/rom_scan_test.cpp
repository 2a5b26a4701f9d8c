/*
 * Runs real scans over ROM folders in a temporary library and checks which rows of user_roms they
 * add, keep, change or drop. A request is built from a system and a listing of the ROM folders,
 * run() waits for the scan and returns its summary, written here as {added, removed}, and the
 * tests then read the table back with stored(), texts() or count(). Some tests build the request,
 * listing or plan early and change files or rows before the scan uses it. The last test starts
 * this same program again as a child process and kills it in mid-scan.
 */
#include "data/rom_scan.h"

#include "data/checkpoint.h"
#include "data/config_service.h"
#include "data/game_lists.h"
#include "data/system_catalogue.h"
#include "data/system_detection.h"
#include "platform/preferences.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QThreadPool>

namespace lb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The ROM folders are listed here and not when the scan runs, so a test can build a request first
// and then change the disk under it.
ScanRequest requestFor(const QString& system, const QStringList& romFolders) {
    return {SqliteService::getSystemByFolderName(system),
            await(SqliteDatabaseService::getExistingSubdirectories(romFolders))};
}

ScanSummary run(const ScanRequest& request) {
    return await(SqliteDatabaseService::scanSystemRoms(request));
}

struct RomScan : testing::Test, TestLibrary {
    ScanSummary scan(const QString& system) { return run(requestFor(system, {roms()})); }

    void writeRoms(const QStringList& paths) {
        for (const QString& relative : paths)
            writeRom(relative);
    }

    // Pads to four digits, so 7 becomes 0007.nes; from 10000 on the names simply have five.
    void writeNumberedRoms(int total) {
        for (int number = 0; number < total; ++number)
            writeRom(QString("nes/%1.nes").arg(number, 4, 10, QChar('0')));
    }

    // The columns are pasted into the SQL, so an expression works as well as a name. The order is
    // by file name whichever columns are read, and the ElementsAre checks rely on it.
    static QStringList stored(const QString& columns = "filename") {
        return texts("SELECT " + columns + " FROM user_roms ORDER BY filename");
    }
};

TEST_F(RomScan, StoresOddNamesFromEveryFolderOfTheSystem) {
    writeRoms({"nes/It's \"100%\" #1.nes", "NES/ゼルダ Приключение.NES", "n es/deep/.old/a b.zip",
               "nes/notes.txt", "nes/.nes", "nes/.hidden.nes", "snes/other.sfc"});
    QFile::link(roms("snes/other.sfc"), roms("nes/link.nes"));

    // The three are the quoted name, the one in NES and the zip below "n es": folder names match
    // whatever their case or spaces, and a hidden folder such as .old is still entered. The text
    // file, the bare .nes, the hidden file and the link are left out.
    EXPECT_EQ(scan("nes"), (ScanSummary{3, 0}));
    EXPECT_THAT(stored(), ElementsAre("It's \"100%\" #1.nes", "a b.zip", "ゼルダ Приключение.NES"));
    for (const QString& romPath : stored("rom_path"))
        EXPECT_TRUE(QFile::exists(romPath)) << romPath;
    EXPECT_EQ(count("user_roms WHERE app_emulator_unique_id IS NULL AND title_id IS NULL"), 3);

    ScanRequest flat = requestFor("nes", {roms()});
    flat.system.recursiveScan = false;
    flat.ignoreHiddenFiles = false;
    // Without recursion the zip in deep/.old is no longer found, which is the one removed; with
    // hidden files allowed, .hidden.nes is the one added. The bare .nes is still no game.
    EXPECT_EQ(run(flat), (ScanSummary{1, 1}));
    EXPECT_THAT(stored(), testing::Contains(".hidden.nes"));
}

TEST_F(RomScan, ARescanKeepsWhatTheUserBuiltUpAndDropsFilesThatAreGone) {
    addGame("nes", "kept.nes", {{"is_favorite", 1}, {"play_time", 90}, {"title_id", "X"}});
    QFile::remove(addGame("nes", "gone.nes"));
    writeRom("nes/new.nes");

    EXPECT_EQ(scan("nes"), (ScanSummary{1, 1}));
    EXPECT_EQ(scan("nes"), ScanSummary());
    EXPECT_EQ(count("user_roms WHERE is_favorite = 1 AND play_time = 90 AND title_id = 'X'"), 1);

    // Keeps the ROM folder from being empty once nes is gone. An empty one would look like a drive
    // that is not mounted, and the two rows, kept.nes and new.nes, would stay.
    writeRom("snes/other.sfc");
    QDir(roms("nes")).removeRecursively();
    EXPECT_EQ(scan("nes"), (ScanSummary{0, 2}));
}

TEST_F(RomScan, AScanThatIsNotAskedForItsCountsWritesAndRemovesAllTheSame) {
    addGame("nes", "kept.nes", {{"is_favorite", 1}});
    QFile::remove(addGame("nes", "gone.nes"));
    writeRom("nes/new.nes");

    ScanRequest request = requestFor("nes", {roms()});
    request.countsGames = false;
    // One game is added and one removed here, yet the summary stays at its defaults; the rows
    // below show that the work was done.
    EXPECT_EQ(run(request), ScanSummary());
    EXPECT_THAT(stored(), ElementsAre("kept.nes", "new.nes"));
    EXPECT_EQ(count("user_roms WHERE is_favorite = 1"), 1);
}

TEST_F(RomScan, GamesOnADetachedDriveKeepTheirRows) {
    const QString drive = path("roms");
    // Each state is one way in which a drive that is not attached can look to a scan. None of them
    // is proof that the games were deleted.
    const std::pair<const char*, std::function<void()>> states[] = {
        {"missing", [] {}},
        {"bare mount point", [&] { QDir().mkpath(drive); }},
        {"bare mount point as system folder", [&] { QDir().mkpath(drive + "/nes"); }},
        {"unreadable", [&] { write("roms"); }},
        {"link to nowhere", [&] { QDir().mkpath(drive) && QFile::link(path("elsewhere"), roms("nes")); }},
    };
    addGame("nes", "loved.nes", {{"is_favorite", 1}});
    // A second folder that is there all the time, so the scan has real work in every state and
    // does not pass by doing nothing.
    write("second/nes/other.nes");

    for (const auto& [name, enter] : states) {
        // The state before may have left a plain file or a folder in the drive's place.
        // QFile::remove deals with the file and fails on a folder, which is then removed with all
        // that is in it.
        QFile::remove(drive) || QDir(drive).removeRecursively();
        enter();
        // Only the removals are compared, since other.nes is added in the first round and already
        // stored in the later ones.
        EXPECT_EQ(run(requestFor("nes", {drive, path("second")})).removed, 0) << name;
        EXPECT_THAT(stored(), ElementsAre("loved.nes", "other.nes")) << name;
    }
}

TEST_F(RomScan, AnEmptyFolderBelowTheSystemFolderCountsAsADriveNotMountedYet) {
    addGame("nes", "disk/loved.nes", {{"is_favorite", 1}});
    QFile::remove(addGame("nes", "disk/gone.nes"));
    QFile::remove(addGame("nes", "gone too.nes"));
    addGame("nes", "stays.nes");
    QFile::remove(roms("nes/disk/loved.nes"));

    // The disk folder is empty by now, so both of its rows stay although their files are gone. The
    // one removed is "gone too.nes", whose own folder still holds stays.nes.
    EXPECT_EQ(scan("nes"), (ScanSummary{0, 1}));
    EXPECT_THAT(stored(), ElementsAre("gone.nes", "loved.nes", "stays.nes"));

    writeRom("nes/disk/new.nes");
    // One file in disk is enough to show that it is mounted, and its two missing games are then
    // removed.
    EXPECT_EQ(scan("nes"), (ScanSummary{1, 2}));
    EXPECT_THAT(stored(), ElementsAre("new.nes", "stays.nes"));
}

TEST_F(RomScan, GamesInAFolderThatStopsBeingReadableKeepTheirRows) {
    addGame("nes", "loved.nes");
    // Built while nes is still a folder. A plain file then takes its place, so the scan is sent to
    // a folder that it cannot read, which must not count as one without games.
    const ScanRequest request = requestFor("nes", {roms()});
    QDir(roms("nes")).removeRecursively();
    writeRom("nes");

    EXPECT_EQ(run(request), ScanSummary());
    EXPECT_EQ(count("user_roms"), 1);
}

TEST_F(RomScan, DiscsAndTracksHideBehindTheirPlaylistOrCueSheet) {
    // The literal is split after the byte order mark because the d of discs is a hex digit and
    // would be read as part of the last escape. The list mixes backslashes, another letter case,
    // stray spaces and three kinds of line end. Kept.chd stands only in a comment line, so it has
    // to stay on the list.
    writeRom("psx/Saga.m3u", "\xEF\xBB\xBF"
                             "discs\\SAGA (Disc 1).chd\r\n# Kept.chd\r  discs/Saga (Disc 2).chd \n");
    // Game.cue hides GAME.iso and "Game (Track 2).iso" in its own folder, but not "Soundtrack
    // 2.iso", whose name does not begin with the sheet's. Folder b has no cue sheet, so its track
    // stays.
    writeRoms({"psx/discs/Saga (Disc 1).chd", "psx/discs/Saga (Disc 2).chd", "psx/Kept.chd", "psx/a/Game.cue",
               "psx/a/GAME.iso", "psx/a/Game (Track 2).iso", "psx/a/Soundtrack 2.iso",
               "psx/b/Game_track1.iso"});

    scan("psx");
    EXPECT_THAT(stored(),
                ElementsAre("Game.cue", "Game_track1.iso", "Kept.chd", "Saga.m3u", "Soundtrack 2.iso"));
}

TEST_F(RomScan, ReadsTheIdsOfStoreAndVitaGames) {
    // Gives nes two more extensions, so that one scan of one system meets every kind of id file.
    db().execute("INSERT OR IGNORE INTO app_system_extensions (system_id, extension) "
                 "VALUES ('nes', 'psvita'), ('nes', 'gog')");
    writeRom("nes/a.steam", " 12345 \n");
    writeRom("nes/b.STEAM", "abc");
    writeRom("nes/c.steam", "");
    writeRom("nes/d.psvita", "PCSE00001\r\n");
    writeRom("nes/e.gog", "77");
    writeRom("nes/f.nes", "88");

    scan("nes");
    // The ids come without the space around them and need not be numbers. IFNULL replaces only
    // NULL, so "none" for c.steam shows that an empty file stores no id at all, not an empty one.
    // The text inside f.nes is not taken for an id.
    EXPECT_THAT(stored("IFNULL(title_id, 'none')"),
                ElementsAre("12345", "abc", "none", "PCSE00001", "77", "none"));
}

// A batch is written by one statement; it must do what a statement per game would, in the whole batches
// and in the shorter last one.
TEST_F(RomScan, EveryGameOfABatchIsWrittenAsIfOnItsOwn) {
    writeNumberedRoms(57);
    writeRom("nes/0030.NES");
    addGame("nes", "0005.nes", {{"is_favorite", 1}, {"play_time", 90}, {"title_id", "X"}});
    addGame("nes", "0010.nes");
    // Clears the times, so that one found set after the scan was set by it.
    db().execute("UPDATE user_roms SET updated_at = NULL");
    // The path is now stored under another system. The scan of nes must refresh that row and leave
    // it with snes.
    db().execute("UPDATE user_roms SET app_system_id = 'snes' WHERE filename = '0010.nes'");

    // The 58 files make 57 rows, as 0030.nes and 0030.NES are one game. Two of them, 0005 and
    // 0010, were stored before, which leaves 55 added; with 0010 under snes, 56 belong to nes.
    EXPECT_EQ(scan("nes"), (ScanSummary{55, 0}));
    EXPECT_EQ(count("user_roms"), 57);
    EXPECT_EQ(count("user_roms WHERE app_system_id = 'nes'"), 56);
    EXPECT_EQ(count("user_roms WHERE filename = '0005.nes' AND is_favorite = 1 AND play_time = 90 AND "
                    "title_id = 'X' AND updated_at IS NOT NULL"),
              1);
    EXPECT_EQ(
        count("user_roms WHERE filename = '0010.nes' AND app_system_id = 'snes' AND updated_at IS NOT NULL"),
        1);
    EXPECT_EQ(count("user_roms WHERE filename LIKE '0030.%'"), 1);
    // The one title is that of 0005.nes; a second would mean that a value had slipped to another
    // game of the batch.
    EXPECT_EQ(count("user_roms WHERE title_id IS NOT NULL OR title_name IS NOT NULL"), 1);
}

// A system of many games is folded into the main file off the UI thread, never by SQLite in the middle of its
// writing: one of 12,000 wholly by the checkpoint between two systems.
TEST_F(RomScan, ALargeSystemIsWrittenWholeBeforeTheMainFileIsTouched) {
    writeNumberedRoms(12'000);
    const QString mainFile = db().path();
    const qint64 before = QFileInfo(mainFile).size();

    EXPECT_EQ(scan("nes"), (ScanSummary{12'000, 0}));
    // In WAL mode new pages go to the journal and reach the main file only at a checkpoint. An
    // unchanged size with a journal that is not empty shows that the rows have not been folded in
    // yet.
    EXPECT_EQ(QFileInfo(mainFile).size(), before);
    EXPECT_GT(QFileInfo(mainFile + "-wal").size(), 0);
}

// A larger system's journal takes longer to fold than the pause after it lasts, so workers fold much of it
// while the rest is written, and the pause has only what came after the last of them. One fold alone is more
// than a fifth of this system.
TEST_F(RomScan, ALongerJournalIsPartlyFoldedWhileTheSystemIsWritten) {
    writeNumberedRoms(20'000);
    const QString mainFile = db().path();
    const qint64 empty = QFileInfo(mainFile).size();

    EXPECT_EQ(scan("nes"), (ScanSummary{20'000, 0}));
    const qint64 folded = QFileInfo(mainFile).size() - empty;
    // Folds in what the scan left in the journal, so the second size is that of the whole system.
    // Measured from the empty library, the part already folded can then be compared with it.
    db().execute("PRAGMA wal_checkpoint(PASSIVE)");
    const qint64 whole = QFileInfo(mainFile).size() - empty;
    EXPECT_GT(folded, whole / 5);
    EXPECT_EQ(count("user_roms"), 20'000);
    EXPECT_EQ(db().queryValue("PRAGMA integrity_check").toString(), "ok");
}

// However the writing is done, a rescan that finds what is stored changes nothing but each row's time, and
// takes a title that a file now gives; it keeps every row where it was in the table.
TEST_F(RomScan, ARescanRewritesOnlyTheTimeOfEachRowAndTheTitlesItFinds) {
    writeNumberedRoms(57);
    writeRoms({"nes/It's \"100%\" #1.nes", "nes/ゼルダ Приключение.NES", "snes/other.sfc"});
    writeRom("nes/a.steam", "12345");
    writeRom("nes/b.steam", "");
    addGame("nes", "0005.nes", {{"is_favorite", 1}, {"play_time", 90}, {"title_id", "X"}, {"ra_hash", "h"}});
    scan("nes");
    scan("snes");
    // Changed after the first scan, so the stored row has no title yet and only the rescan can
    // find 777. This is the one difference, besides the times, that the expected rows allow for.
    writeRom("nes/b.steam", "777");

    // The row id is read as well, so a row that was deleted and inserted again would differ even
    // with equal values.
    const QString everyColumn = "SELECT rowid, * FROM user_roms ORDER BY rowid";
    const auto rowsWithout = [](QList<Row> rows, const QString& column) {
        for (Row& row : rows)
            row.remove(column);
        return rows;
    };
    QList<Row> expected = rowsWithout(db().rawQuery(everyColumn), "updated_at");
    for (Row& row : expected)
        if (row.value("filename") == "b.steam")
            row.insert("title_id", "777");
    // Writing games must leave the catalogue's stamp as it was.
    const QStringList catalogue = texts("SELECT stamp FROM app_catalogue_stamp");
    db().execute("UPDATE user_roms SET updated_at = NULL");

    // A title filled in on a stored row counts neither as a game added nor as one removed.
    EXPECT_EQ(scan("nes"), ScanSummary());
    EXPECT_EQ(scan("snes"), ScanSummary());
    const QList<Row> rescanned = db().rawQuery(everyColumn);
    EXPECT_EQ(rowsWithout(rescanned, "updated_at"), expected);
    EXPECT_EQ(count("user_roms WHERE updated_at IS NULL"), 0);
    EXPECT_EQ(texts("SELECT stamp FROM app_catalogue_stamp"), catalogue);
}

// A rescan finds each stored row by the row id that its plan read. A row that is gone by the time it writes,
// or whose id another path holds by then, must still end up with its game, and the other row stay as it is.
TEST_F(RomScan, ARowChangedBetweenTheRescansPlanAndItsWritingIsWrittenAllTheSame) {
    const std::pair<const char*, std::function<void(qint64 row)>> changes[] = {
        {"deleted", [](qint64 row) { db().prepare("DELETE FROM user_roms WHERE rowid = ?").run(row); }},
        {"its id given to another path",
         [](qint64 row) {
             db().prepare("DELETE FROM user_roms WHERE rowid = ?").run(row);
             // Takes over the freed row id for a path of another system. Its time is the plain
             // word 'then', which any write to the row by mistake would replace.
             db().prepare(
                     "INSERT INTO user_roms (rowid, app_system_id, filename, rom_path, title_name, "
                     "updated_at) VALUES (?, 'snes', 'other.sfc', '/elsewhere/other.sfc', 'Other', 'then')")
                 .run(row);
         }},
        {"its path in other letters",
         [](qint64 row) {
             db().prepare("UPDATE user_roms SET rom_path = upper(rom_path) WHERE rowid = ?").run(row);
         }},
    };
    // Paths are compared in lower case because one of the changes stores the path in capitals, and
    // either spelling is the same game.
    const QString games = "SELECT quote(app_system_id) || quote(filename) || quote(lower(rom_path)) || "
                          "quote(title_id) || quote(title_name) || quote(is_favorite) FROM user_roms "
                          "WHERE app_system_id = 'nes' ORDER BY filename";
    const QString others =
        "SELECT quote(rowid) || quote(filename) || quote(rom_path) || quote(title_name) || "
        "quote(updated_at) FROM user_roms WHERE app_system_id = 'snes'";
    for (const auto& [name, change] : changes) {
        // Deleting rows can put their games among the kept ones, so that table is emptied second;
        // otherwise the favourite of one round could come back in the next.
        db().execute("DELETE FROM user_roms; DELETE FROM user_kept_games");
        writeNumberedRoms(15);
        writeRom("nes/a.steam", "12345");
        addGame("nes", "0003.nes", {{"is_favorite", 1}});
        scan("nes");
        const QStringList expected = texts(games);
        const qint64 row =
            db().queryValue("SELECT rowid FROM user_roms WHERE filename = 'a.steam'").toLongLong();

        ScanRequest request = requestFor("nes", {roms()});
        // The plan is made now and handed over with the request, so that the change below falls
        // between the reading of the row ids and the writing that uses them.
        request.planning = SqliteDatabaseService::planSystemScanHere(request, db());
        ASSERT_TRUE(request.planning) << name;
        db().execute("UPDATE user_roms SET updated_at = NULL");
        change(row);
        // Read after the change, since the change itself may add the row that has to stay
        // untouched.
        const QStringList otherRows = texts(others);

        EXPECT_FALSE(run(request).failed()) << name;
        EXPECT_EQ(texts(games), expected) << name;
        EXPECT_EQ(count("user_roms WHERE app_system_id = 'nes' AND updated_at IS NULL"), 0) << name;
        EXPECT_EQ(texts(others), otherRows) << name;
    }
}

TEST_F(RomScan, AListingBegunBeforeTheRowsChangeIsPlannedAgainstTheRowsAsTheyAreThen) {
    addGame("nes", "loved.nes", {{"is_favorite", 1}, {"play_time", 90}});
    writeRom("nes/new.nes");
    const ScanRequest request = requestFor("nes", {roms()});
    const auto listing = SqliteDatabaseService::listSystem(request);
    // Lets the listing finish before any row changes, so that what it found is certainly older
    // than the rows it is planned against.
    QThreadPool::globalInstance()->waitForDone();

    // As another system's writing may change them after the listing began: a row that goes, and is kept,
    // and one that comes whose file is not there.
    db().execute("DELETE FROM user_roms WHERE filename = 'loved.nes'");
    QFile::remove(addGame("nes", "gone.nes"));
    ScanRequest planned = request;
    planned.planning = SqliteDatabaseService::planSystemScan(request, listing);

    // loved.nes lost its row and counts as added along with new.nes; gone.nes got a row after the
    // listing but has no file, and is the one removed. The favourite and its play time come back
    // with loved.nes.
    EXPECT_EQ(run(planned), (ScanSummary{2, 1}));
    EXPECT_THAT(stored(), ElementsAre("loved.nes", "new.nes"));
    EXPECT_EQ(count("user_roms WHERE is_favorite = 1 AND play_time = 90"), 1);
}

TEST_F(RomScan, AFailedBatchIsRolledBackAndReported) {
    writeNumberedRoms(51);
    refuse("INSERT ON user_roms WHEN NEW.filename = '0030.nes'");

    EXPECT_EQ(scan("nes"), (ScanSummary{.error = "disk full"}));
    // The 20 rows were committed before the batch that holds 0030. The games written ahead of it
    // in its own batch are rolled back with it, and no later batch is written.
    EXPECT_EQ(count("user_roms"), 20);
    EXPECT_TRUE(run({}).failed());
}

TEST_F(RomScan, AScanThatTimesOutOrIsCancelledWritesNothingMore) {
    writeNumberedRoms(3);
    ScanRequest request = requestFor("nes", {roms()});

    auto late = SqliteDatabaseService::scanSystemRoms(request);
    // The scan has been started but not awaited, so the clock passes the limit while it is still
    // under way.
    Clock::advance(SqliteDatabaseService::kScanTimeLimit);
    EXPECT_EQ(await(std::move(late)).error, "Timeout scanning " + request.system.realName);

    std::stop_source stop;
    request.stop = stop.get_token();
    auto cancelled = SqliteDatabaseService::scanSystemRoms(request);
    // The workers are done before the stop is asked for, so the scan has to heed it after their
    // work and before it writes.
    QThreadPool::globalInstance()->waitForDone();
    stop.request_stop();
    EXPECT_TRUE(await(std::move(cancelled)).failed());

    // Gives anything left over from either scan its chance to run, so that a late write would show
    // in the check below.
    processEvents();
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(RomScan, DetectionAddsUpTheFoldersOfASystem) {
    writeRoms(
        {"SNES/a.SFC", "SNES/.b.sfc", "SNES/.sfc", "SNES/sub/c.sfc", "gba/readme", "unknown/x.nes", "nes"});
    write("second/snes/d.sfc");
    // One ROM folder is named twice and one does not exist; neither may change the counts.
    const RomFolders folders = await(SqliteDatabaseService::getExistingSubdirectories(
        {roms(), path("missing"), path("second"), path("roms")}));

    QStringList found;
    for (const SystemModel& system :
         await(SqliteConfigService::detectSystems(SqliteService::getAllSystems(), folders)))
        found.append(system.id + ' ' + system.folderName + ' ' + QString::number(system.romCount));
    // The four are a.SFC, .b.sfc and sub/c.sfc in the first folder and d.sfc in the second; a bare
    // .sfc is no game. gba is found with 0 because its folder exists, while nes is only a file and
    // unknown is no system.
    EXPECT_THAT(found, UnorderedElementsAre("snes SNES 4", "gba gba 0"));
}

TEST(RomFolderPaths, CompareByWholeNamesAndTheSystemsCaseRule) {
    using enum OperatingSystem;
    EXPECT_TRUE(isInFolder(u"d:\\roms_a\\x.nes", u"D:\\ROMS_A", Windows));
    EXPECT_TRUE(isInFolder(u"D:\\x.nes", u"D:\\", Windows));
    EXPECT_FALSE(isInFolder(u"D:\\ROMS_AB\\x.nes", u"D:\\ROMS_A", Windows));
    EXPECT_FALSE(isInFolder(u"/roms/x.nes", u"/ROMS", Linux));
    EXPECT_FALSE(isInFolder(u"/roms/x.nes", u"", Linux));
}

/// What the process that the next test kills does: it scans its parent's library over and over.
void scanUntilKilled() {
    const QString userData = qEnvironmentVariable("SCAN_USER_DATA");
    const QString romFolder = qEnvironmentVariable("SCAN_ROMS");
    const Sandbox sandbox;
    Preferences::setString(ConfigService::kCustomPathPreference, userData);

    ScanRequest request = requestFor("nes", {romFolder});
    // Tells the parent that the setup is over and the scans begin; stderr is not buffered, so it
    // arrives at once.
    std::fputs("scanning", stderr);
    // The limit ends this process by itself if its parent is gone and no kill comes.
    for (const QDeadlineTimer giveUp(60s); !giveUp.hasExpired();) {
        // Every other scan leaves out the 1,020 hidden games and the next brings them back, so
        // there are always rows being written, kept or given back when the kill comes.
        request.ignoreHiddenFiles = !request.ignoreHiddenFiles;
        run(request);
        // As while a large system is written: the journal is folded on a worker while the writes go on.
        QCoro::Task<> fold = SqliteService::checkpointOnWorker();
    }
}

TEST(KilledScan, LosesNoFavourite) {
    // The process to kill is this same test, started again with these variables.
    if (qEnvironmentVariableIsSet("SCAN_USER_DATA"))
        return scanUntilKilled();

    const TestLibrary library;
    for (int number = 0; number < 1000; ++number)
        library.writeRom(QString("nes/.comes and goes %1.nes").arg(number));
    for (int number = 0; number < 20; ++number) {
        library.addGame("nes", QString("loved %1.nes").arg(number), {{"is_favorite", 1}});
        // Off the list in every other scan, and kept meanwhile.
        library.addGame("nes", QString(".loved and hidden %1.nes").arg(number), {{"is_favorite", 1}});
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("SCAN_USER_DATA", library.userData());
    environment.insert("SCAN_ROMS", library.roms());
    // A killed child cannot clean up after itself; its temporary files go below the library's own
    // folder instead.
    environment.insert("TMPDIR", library.path());
    // The pauses in milliseconds let the kill fall at different points of the scans. The library
    // is not reset, so each round also starts from what the last kill left.
    for (const int delay : {5, 20, 35, 60, 90, 140}) {
        // Leaves the files to the child alone. The first use of the library after the kill opens
        // them afresh, as the next start of the program would.
        SqliteService::closeDatabase();
        QProcess scanner;
        scanner.setProcessEnvironment(environment);
        scanner.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=KilledScan.*"});
        ASSERT_TRUE(waitUntil([&] { return scanner.readAllStandardError().contains("scanning"); }));
        // Serves as the pause before the kill, and fails the test if the child has ended by
        // itself.
        ASSERT_FALSE(scanner.waitForFinished(delay));
        scanner.kill();
        scanner.waitForFinished();

        EXPECT_EQ(library.db().queryValue("PRAGMA integrity_check").toString(), "ok");
        // Half of the 40 favourites are hidden and may be on the list or among the kept ones when
        // the kill falls. The sum has to be 40 either way: less is a loss, more is a game held
        // twice.
        EXPECT_EQ(SqliteService::readGames(library.db(), {.favoritesOnly = true}).size() +
                      library.count("user_kept_games WHERE is_favorite"),
                  40);
    }
}

} // namespace
} // namespace lb::test
