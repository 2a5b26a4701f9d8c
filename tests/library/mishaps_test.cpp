// A full or read-only folder and a killed process cost nothing that was stored.

#include "audio/sfx_service.h"
#include "base/files.h"
#include "data/game_rows.h"
#include "data/rom_scan.h"
#include "data/system_catalogue.h"
#include "i18n/localization_service.h"
#include "input/input_layer.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/child_process.h"
#include "support/stub_emulator.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QDirIterator>
#include <QScopeGuard>

#include <csignal>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace lb::test {
namespace {

/// No file can be written past that size while the result lives.
[[nodiscard]] auto fillDisk(rlim_t bytesPerFile) {
    // The hard limit is left as it was, because a process without privileges may raise its soft
    // limit back only as far as that.
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit full{bytesPerFile, before.rlim_max};
    // Passing the limit raises this signal, which would end the process. Ignored, it lets the
    // write fail with an error that the code under test can report. It stays ignored after the
    // limit is lifted.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    return qScopeGuard([before] { setrlimit(RLIMIT_FSIZE, &before); });
}

/// From here on permissions bind root too.
void dropPrivileges() {
    // All capability sets are emptied, among them the permitted one, so the process cannot take
    // them back afterwards.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    ASSERT_EQ(syscall(SYS_capset, &header, none), 0);
}

/// Gives this process a view of the machine in which `folder` is a file system of its own, of that size,
/// holding what the folder held. Where root may not mount, a namespace of the user's own allows it.
[[nodiscard]] bool putOnDiskOfItsOwn(const QString& folder, qint64 bytes) {
    // The ids are read before unshare, since inside a new user namespace they show as the overflow
    // id until a mapping is written.
    const uid_t user = geteuid();
    const gid_t group = getegid();
    if (unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        // The kernel takes an id map in a single write, so the text goes out in one piece and a
        // short write counts as failure.
        const auto map = [](const char* file, const QByteArray& text) {
            QFile map(file);
            return map.open(QIODevice::WriteOnly) && map.write(text) == text.size();
        };
        // Without privileges the kernel refuses gid_map until setgroups is denied, hence the
        // order. Each map covers one id and keeps its number: user 1000 gives "1000 1000 1".
        if (!map("/proc/self/setgroups", "deny") ||
            !map("/proc/self/uid_map", QByteArray::number(user) + ' ' + QByteArray::number(user) + " 1") ||
            !map("/proc/self/gid_map", QByteArray::number(group) + ' ' + QByteArray::number(group) + " 1"))
            return false;
    }
    const QString before = folder + ".before";
    // Mounts are made private first, so that the new one does not spread to the rest of the
    // machine. The old folder is moved aside because mounting over it would hide its files.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !QDir().rename(folder, before))
        return false;
    createFolder(folder);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (mount("lanternbay", folder.toUtf8().constData(), "tmpfs", 0, options.constData()) != 0)
        return false;
    // The part after the old folder's name is put behind the new one: "/t/lib.before/roms/a.nes"
    // goes to "/t/lib/roms/a.nes". Folders without files are not listed and so not carried over.
    for (QDirIterator files(before, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString file = files.next();
        copyFileAtomically(file, folder + file.mid(before.size()));
    }
    return true;
}

/// Takes up the room that is left on the disk of `folder`, until the result is dropped.
[[nodiscard]] auto takeAllRoom(const QString& folder) {
    const QString path = folder + "/filler";
    QFile filler(path);
    // Unbuffered, so that each write reaches the disk at once and its result tells whether there
    // was room.
    filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // A short or failed write ends the loop, so less than a block of 4096 bytes was left at that
    // moment.
    for (const QByteArray block(4096, 'f'); filler.write(block) == block.size();) {
    }
    filler.close();
    return qScopeGuard([path] { QFile::remove(path); });
}

// Each test starts with one favourite that has an hour of play, 3600 seconds, and later checks
// that this hour survived. The tests call config.initialize themselves, as they differ in what
// state the start meets.
class Mishaps : public testing::Test {
protected:
    [[nodiscard]] static int playTime() {
        return TestLibrary::db().queryValue("SELECT SUM(play_time) FROM user_roms WHERE is_favorite").toInt();
    }

    /// Moves the user-data folder to a small file system of its own, which goes with the test, and opens the
    /// library there. False where the machine allows none.
    [[nodiscard]] bool openOnDiskOfItsOwn() {
        // The database is closed before its folder is moved, or the open connection would go on
        // using the files in the old place.
        SqliteService::closeDatabase();
        mounted = putOnDiskOfItsOwn(library.userData(), 2 << 20);
        if (mounted)
            config.initialize();
        return mounted;
    }

    void TearDown() override {
        if (!mounted)
            return;
        SqliteService::closeDatabase();
        // Detaching takes the mount out of the folder tree at once, even if some file on it is
        // still open. A plain unmount would fail as busy.
        umount2(library.userData().toUtf8().constData(), MNT_DETACH);
    }

    TestLibrary library;
    const QString game = library.addGame("nes", "Kept.nes", {{"is_favorite", 1}, {"play_time", 3600}});
    SqliteConfigProvider config;
    bool mounted = false;
};

TEST_F(Mishaps, OnAReallyFullDiskEachChangeFailsWithAClearMessageAndNothingStoredIsLost) {
    if (!openOnDiskOfItsOwn())
        GTEST_SKIP() << "This machine allows no file system of a test's own";
    ASSERT_TRUE(config.isInitialized()) << config.errorMessage();
    library.writeRom("nes/New.nes");
    // A scan reports failure in its summary instead of throwing. Turning that into an Error lets
    // the loop below treat it like the other two changes.
    const auto scan = [&] {
        const ScanRequest request{SqliteService::getSystemByFolderName("nes"),
                                  await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
        if (const ScanSummary summary = await(SqliteDatabaseService::scanSystemRoms(request));
            summary.failed())
            throw Error(summary.error);
    };
    {
        // The room comes back at the end of this block, when the guard removes the filler.
        const auto full = takeAllRoom(library.userData());
        EXPECT_FALSE(config.updateUse12HourClock(true));
        for (const auto& change : std::initializer_list<std::function<void()>>{
                 [&] { GameService::toggleFavorite({.romPath = game}); },
                 [&] { SqliteService::updatePlayTime(game, 60); }, scan}) {
            try {
                change();
                ADD_FAILURE() << "A change was taken on a full disk";
            } catch (const Error& error) {
                EXPECT_THAT(errorText(error).toStdString(), testing::HasSubstr("disk is full"));
            }
        }
    }

    // A crash leaves the last minute of play in the journal, and the next start finds no room.
    ASSERT_TRUE(survivesInChild([&] { SqliteService::updatePlayTime(game, 60); }));
    {
        const auto full = takeAllRoom(library.userData());
        config.initialize();
        // Either outcome is accepted here. What counts is that the next start, with room again,
        // finds the minute.
        EXPECT_TRUE(config.isInitialized() || config.errorMessage().contains("disk is full"))
            << config.errorMessage();
        SqliteService::closeDatabase();
    }
    config.initialize();
    ASSERT_TRUE(config.isInitialized()) << config.errorMessage();
    EXPECT_EQ(library.db().queryValue("PRAGMA quick_check"), "ok");
    // The 3600 stored seconds plus the child's 60. The play times refused on the full disk are not
    // among them.
    EXPECT_EQ(playTime(), 3660);
    EXPECT_EQ(library.count("user_roms WHERE is_favorite"), 1);
    EXPECT_TRUE(config.updateUse12HourClock(true));
    scan();
    // The scan that failed before now adds New.nes beside Kept.nes.
    EXPECT_EQ(library.count("user_roms"), 2);
}

TEST_F(Mishaps, PlayTimeOnAReallyFullDiskWaitsForRoomAndIsThenStored) {
    if (!openOnDiskOfItsOwn())
        GTEST_SKIP() << "This machine allows no file system of a test's own";
    ASSERT_TRUE(config.isInitialized()) << config.errorMessage();
    const StubEmulator retroArch(library, "bin/retroarch");
    retroArch.installForNes();
    const FrozenClock frozen;
    const LocalizationService texts;
    const SfxService sounds;
    const InputLayer screen{"screen", 0, {}};
    std::optional<GameService> service{std::in_place};
    int warnings = 0;
    QObject::connect(&*service, &GameService::playTimeNotSaved, [&] { ++warnings; });

    QObject caller;
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");
    ASSERT_TRUE(await(service->launchGame(&caller, nes, {.romPath = game})).success);
    std::ignore = retroArch.waitForStart();
    {
        const auto full = takeAllRoom(library.userData());
        // The session ends and the service is destroyed while the disk is still full, so the 25
        // seconds have to outlast the service without reaching the database.
        Clock::advance(25s);
        service->endGameSession();
        service.reset();
    }
    // One warning for the session, and the stored time is unchanged.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(playTime(), 3600);

    // A new service stands for the next start and adds the 25 seconds to the 3600.
    service.emplace();
    service->storeUnsavedPlayTime();
    EXPECT_EQ(playTime(), 3625);
}

TEST_F(Mishaps, AReadOnlyFolderIsReportedAndNotSwappedForAnEmptyOne) {
    // Root would pass over the permissions set below, and the folder would not be read-only for
    // it.
    dropPrivileges();
    SqliteService::closeDatabase();
    // Reading and entering stay allowed throughout, so the test is about writing alone. Folder and
    // database file change together.
    const auto allow = [&](QFile::Permissions permissions) {
        for (const QString& path : {library.userData(), library.userData("data.sqlite")})
            QFile::setPermissions(path, permissions | QFile::ReadOwner | QFile::ExeOwner);
    };

    allow({});
    config.initialize();
    EXPECT_TRUE(config.errorMessage().contains("read-only - " + library.userData())) << config.errorMessage();

    allow(QFile::WriteOwner);
    config.initialize();
    EXPECT_TRUE(config.isInitialized());
    EXPECT_EQ(playTime(), 3600);
}

TEST_F(Mishaps, AStartOnAFullDiskKeepsWhatACrashLeftInTheJournal) {
    ASSERT_TRUE(survivesInChild([&] { SqliteService::updatePlayTime(game, 60); }));
    {
        // Files may still grow to 4096 bytes, so the start gets some way and fails while working
        // on the database, not at its first write.
        const auto full = fillDisk(4096);
        config.initialize();
    }
    EXPECT_TRUE(config.errorMessage().contains("disk I/O error (")) << config.errorMessage();

    // The minute in the journal must have survived the failed start: 3600 + 60.
    config.initialize();
    EXPECT_TRUE(config.isInitialized());
    EXPECT_EQ(playTime(), 3660);
}

TEST_F(Mishaps, ChangesAreRefusedWhileTheDiskIsFullAndWorkAgainAfterwards) {
    config.initialize();
    {
        // With a limit of zero no byte can be written to a regular file, although the database is
        // already open and can be read.
        const auto full = fillDisk(0);
        EXPECT_FALSE(config.updateUse12HourClock(true));
        EXPECT_THROW(GameService::toggleFavorite({.romPath = game}), Error);
    }
    EXPECT_TRUE(config.updateUse12HourClock(true));
    EXPECT_EQ(playTime(), 3600);
}

TEST_F(Mishaps, AProcessKilledAtAnyStatementOfAScanAPlayOrAToggleLosesNothing) {
    const QString other = library.writeRom("nes/New.nes");
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");

    bool finished = false;
    // Each round lets the child get one statement further, until it lives through the whole
    // sequence. A failed check also ends the loop, which could otherwise go on for ever.
    for (int statements = 0; !finished && !HasFailure(); ++statements) {
        // Taken anew each round, because a child that dies after its play time was stored leaves
        // ten seconds more behind.
        const int before = playTime();
        // Puts the table back to the kept game, then adds a row whose file is deleted at once. The
        // scan thus has a game to add and a vanished one to deal with in each round.
        library.db().remove("user_roms", "rom_path != ?", {game});
        QFile::remove(library.addGame("nes", "Gone.nes"));

        finished = survivesInChild([&] {
            dieAfterStatements(statements);
            const ScanRequest request{
                nes, await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
            await(SqliteDatabaseService::scanSystemRoms(request));
            SqliteService::recordRomPlayed(game);
            SqliteService::restoreRomLastPlayed(game, SqliteService::getRomLastPlayed(other));
            SqliteService::updatePlayTime(game, 10);
            SqliteService::toggleRomFavorite(other);
        });
        SCOPED_TRACE(statements);
        EXPECT_EQ(library.db().queryValue("PRAGMA quick_check"), "ok");
        // The ten seconds are there in full or not at all.
        EXPECT_THAT(playTime(), testing::AnyOf(before, before + 10));
    }
    // The child that finished made New.nes a favourite beside Kept.nes.
    EXPECT_EQ(library.count("user_roms WHERE is_favorite"), 2);
}

} // namespace
} // namespace lb::test
