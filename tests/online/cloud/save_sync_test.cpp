/*
 * Runs whole syncs of game saves against a test server and checks the files, backups and requests
 * that result. One process plays several machines: useMachine() switches the home folder, user
 * data and library, while the account and the server stay the same. A test writes a save with
 * play(), which also sets the file's time, and calls sync(), which goes through the manager and
 * reads the resulting status from the adapter. Request counts run from the start of a test, so an
 * expected number includes its earlier syncs. A parameterised suite at the end repeats the round
 * trip for emulators with save layouts of their own.
 */
#include "base/files.h"
#include "data/config_service.h"
#include "data/game_rows.h"
#include "library/retroarch_config_service.h"
#include "online/cloud/cloud_client.h"
#include "online/cloud/save_transfer.h"
#include "platform/operating_system.h"
#include "support/archive_files.h"
#include "support/test_library.h"

#include <QDirIterator>

namespace lb::test {
namespace {

using enum GameSyncStatus;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Relative to the machine's RetroArch folder; the cloud's name for the same file puts the system
// in front.
constexpr auto kSave = "saves/Quest.srm";
constexpr auto kCloudSave = "nes/saves/Quest.srm";

/// One account on several machines, each with a home and a user-data folder of its own.
struct SaveSync : testing::Test, CloudClient {
    SaveSync() {
        useMachine("desk");
        signIn(ada);
    }

    // The order matters: the variables, the configuration file and the executable's path must be
    // in place before the library is reopened and the RetroArch service is built. The saves of a
    // machine stay on disk, so a test can return to it later.
    void useMachine(const QString& name) {
        machine = name;
        qputenv("HOME", library.path(name).toUtf8());
        qputenv("XDG_CONFIG_HOME", library.path(name + "/.config").toUtf8());
        qputenv("XDG_DATA_HOME", library.path(name + "/.local/share").toUtf8());
        library.write(name + "/.config/retroarch/retroarch.cfg");
        // The user data lies beside the executable, as in desk/user-data, so this path also gives
        // the machine its own backups and temporary files.
        overrideExecutablePath(library.path(name + "/lanternbay"));
        TestLibrary::reopen();
        retroArch.emplace();
    }

    [[nodiscard]] QString pathOf(const QString& save) const {
        return library.path(machine + "/.config/retroarch/" + save);
    }

    // The file's time decides which of two changed versions is newer. It is set after the write,
    // which would otherwise leave the current time. A negative number of minutes puts the save in
    // the future.
    void play(const QByteArray& progress, int minutesAgo = 0, const QString& save = kSave) const {
        writeFileAtomically(pathOf(save), progress);
        QFile file(pathOf(save));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutesAgo), QFile::FileModificationTime);
    }

    // Adds the game only when the open library has no row for its path, so tests may call this
    // repeatedly and again after a change of machine.
    GameModel game(const QString& system = "nes", const QString& file = "Quest.nes") {
        const QString path = library.roms(system + '/' + file);
        if (TestLibrary::count("user_roms WHERE rom_path = '" + path + "'") == 0)
            library.addGame(system, file);
        return {.romname = file, .romPath = path, .systemFolderName = system, .cloudSyncEnabled = true};
    }

    // A sync that recorded no state for the game makes value() throw, which fails the test.
    GameSyncStatus sync(const GameModel& which) {
        await(manager.active()->detectGameSaveFiles(which));
        return adapter.getGameSyncState(which.romname).value().status;
    }
    GameSyncStatus sync() { return sync(game()); }

    /// Starts a sync and holds it at the download of the cloud's save.
    QCoro::Task<> syncUntilDownload() {
        // The cloud must already hold the save, since its contents become the body of the held
        // reply.
        server.on("GET /api/v1/download",
                  Reply{.body = ada.file(kCloudSave)->contents, .delivery = Reply::Delivery::stalled});
        // Taken before the sync starts, because earlier syncs of the test may have downloaded too.
        const qsizetype before = server.requests("GET /api/v1/download").size();
        // A QCoro task starts at once, so the sync is already under way when the wait below
        // begins.
        auto task = adapter.detectGameSaveFiles(game());
        EXPECT_TRUE(waitUntil([&] { return server.requests("GET /api/v1/download").size() > before; }));
        // Later requests are answered normally, while the held one waits for server.release(). The
        // caller must release it and then await the task.
        server.serveNormally();
        return task;
    }

    // Hidden files are included, so a leftover partial download would show up. The order is that
    // of the directory walk, so tests that expect several files must not rely on it.
    static QList<QByteArray> contentsBelow(const QString& folder) {
        QList<QByteArray> contents;
        for (QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             walk.hasNext();)
            contents.append(readFile(walk.next()));
        return contents;
    }

    // Looks at the current machine only, so a test has to switch to the machine whose backups it
    // means.
    static QList<QByteArray> conflicts() {
        return contentsBelow(ConfigService::getUserDataPath() + "/save-backups/conflicts");
    }

    /// The versions that downloads replaced, oldest first.
    static QList<QByteArray> replaced() {
        QStringList paths;
        for (QDirIterator walk(ConfigService::getUserDataPath() + "/save-backups/previous", QDir::Files,
                               QDirIterator::Subdirectories);
             walk.hasNext();)
            paths.append(walk.next());
        // The walk promises no order. Sorting by path gives the oldest first because the folder
        // names below "previous" rise with time.
        paths.sort();
        QList<QByteArray> contents;
        for (const QString& path : paths)
            contents.append(readFile(path));
        return contents;
    }

    TestLibrary library;
    CloudServer server;
    CloudServer::Account& ada = server.addAccount();
    std::optional<RetroArchConfigService> retroArch;
    QString machine;
};

TEST_F(SaveSync, ASaveTravelsBetweenMachinesEvenWithAClockBehind) {
    EXPECT_EQ(sync(), noSaveFound);
    play("castle");
    play("frozen", 0, "states/Nestopia/Quest.state1");
    // The name merely begins like the game's, so this file must not be among the two uploaded.
    play("another game", 0, "saves/Quest 2.srm");
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(ada.files.size(), 2);
    EXPECT_EQ(ada.file(kCloudSave)->gameName, "Quest.nes");

    useMachine("handheld");
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(readFile(pathOf(kSave)), "castle");
    EXPECT_EQ(readFile(pathOf("states/Nestopia/Quest.state1")), "frozen");
    // Ten hours old, and so older than "castle", which it follows. It must still go up, because it
    // differs from what this machine last synced and the cloud has not changed.
    play("dungeon", 600);
    EXPECT_EQ(sync(), upToDate);

    useMachine("desk");
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(readFile(pathOf(kSave)), "dungeon");
    EXPECT_THAT(conflicts(), IsEmpty());
    // Two uploads from the desk and one from the handheld; two downloads to the handheld and one
    // to the desk. The desk's second sync in a row moved nothing.
    EXPECT_EQ(server.requests("POST /api/v1/upload").size(), 3);
    EXPECT_EQ(server.requests("GET /api/v1/download").size(), 3);
}

TEST_F(SaveSync, WhenBothChangedTheNewerWinsAndTheOtherIsKept) {
    play("start", 60);
    sync();
    useMachine("handheld");
    sync();
    // Not synced yet, so the handheld and the desk now both depart from "start". When the handheld
    // syncs below, its version is 30 minutes old and the cloud's 20, so the cloud's wins.
    play("handheld, older", 30);
    useMachine("desk");
    play("desk, newer", 20);
    sync();

    useMachine("handheld");
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(readFile(pathOf(kSave)), "desk, newer");
    EXPECT_THAT(conflicts(), ElementsAre("handheld, older"));

    play("handheld, later", 10);
    sync();
    useMachine("desk");
    // The reverse case: the local version, 5 minutes old, beats the cloud's at 10. The loser is
    // now the cloud's version, which has to be fetched and kept before the upload replaces it.
    play("desk, latest", 5);
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(ada.file(kCloudSave)->contents, "desk, latest");
    EXPECT_THAT(conflicts(), ElementsAre("handheld, later"));
}

TEST_F(SaveSync, AMachineKeepsTheVersionsThatItMadeAndBothMachinesAreToldOnceOfTwoVersions) {
    QList<GameSyncState> told;
    provider.setOtherVersionNotice([&told](const GameSyncState& state) { told.append(state); });
    play("start", 60);
    sync();
    useMachine("handheld");
    sync();
    play("handheld's", 50);
    sync();

    useMachine("desk");
    play("desk's, newer", 40);
    EXPECT_EQ(sync(), upToDate);
    // A second sync must not repeat the notice.
    EXPECT_EQ(sync(), upToDate);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].romname, "Quest.nes");
    // The device is empty because the kept version lies on this machine. On the handheld below,
    // the same folder comes with a device, since it is to be looked for on the desk.
    EXPECT_EQ(told[0].otherVersionDevice, "");
    EXPECT_EQ(readFile(told[0].otherVersionFolder + '/' + kCloudSave), "handheld's");
    EXPECT_EQ(adapter.getGameSyncState("Quest.nes")->otherVersionFolder, told[0].otherVersionFolder);
    // The notice for the handheld is no save of the player's.
    EXPECT_EQ(ada.files.size(), 2);
    ASSERT_TRUE(await(provider.loadOnlineFiles()));
    // The account holds two files, but the list for the player leaves out the notice.
    ASSERT_EQ(provider.onlineFiles().size(), 1);
    EXPECT_EQ(provider.onlineFiles()[0].filePath, kCloudSave);

    // Only the machine whose version lost hears of it from the other.
    useMachine("laptop");
    sync();
    EXPECT_EQ(told.size(), 1);
    useMachine("handheld");
    sync();
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[1].romname, "Quest.nes");
    EXPECT_EQ(told[1].otherVersionFolder, told[0].otherVersionFolder);
    EXPECT_FALSE(told[1].otherVersionDevice.isEmpty());
    EXPECT_EQ(readFile(pathOf(kSave)), "desk's, newer");

    // Later downloads keep what the handheld had made, and tell nothing more.
    useMachine("desk");
    play("desk's, later", 30);
    sync();
    useMachine("handheld");
    sync();
    EXPECT_EQ(readFile(pathOf(kSave)), "desk's, later");
    // "start" is missing because play() overwrote it; only versions that a download replaced are
    // kept here.
    EXPECT_THAT(replaced(), ElementsAre("handheld's", "desk's, newer"));
    EXPECT_EQ(told.size(), 2);
}

TEST_F(SaveSync, AKeptVersionIsRememberedUntilSeenOrRemoved) {
    const auto otherVersion = [&] {
        sync();
        return adapter.getGameSyncState("Quest.nes")->otherVersionFolder;
    };
    // Signing out and reopening the library drop what is held in memory, so what otherVersion()
    // returns afterwards must have been stored.
    const auto forget = [&] {
        auth.logout();
        signIn(ada);
        TestLibrary::reopen();
    };
    play("ours", 60);
    sync();
    server.putFile(ada, kCloudSave, "theirs");
    play("ours, later", 30);
    const QString kept = otherVersion();
    ASSERT_EQ(readFile(kept + '/' + kCloudSave), "ours, later");

    forget();
    EXPECT_EQ(otherVersion(), kept);
    provider.markOtherVersionSeen("nes", "Quest.nes");
    // Marking the version as seen leaves it in the current state; it is gone only after forget().
    EXPECT_EQ(otherVersion(), kept);
    forget();
    EXPECT_EQ(otherVersion(), "");

    server.putFile(ada, kCloudSave, "theirs, later");
    play("ours, latest", 10);
    const QString second = otherVersion();
    ASSERT_EQ(readFile(second + '/' + kCloudSave), "ours, latest");
    forget();
    // Stands for a player who deletes the kept folder. The next sync must notice this and remove
    // the stored row as well, or it would go on pointing at nothing.
    QDir(second).removeRecursively();
    EXPECT_EQ(otherVersion(), "");
    EXPECT_EQ(TestLibrary::count("user_save_conflicts"), 0);
}

TEST_F(SaveSync, ReplacedVersionsAreKeptWithinTheirBounds) {
    // An hour ago, so that the versions, a minute apart, get steadily newer and the last, at
    // minute 22, still lies in the past.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - 3'600'000;
    const auto download = [&](const QByteArray& contents, int minute) {
        server.putFile(ada, kCloudSave, contents, {}, start + minute * 60'000);
        ASSERT_EQ(sync(), upToDate);
        ASSERT_EQ(readFile(pathOf(kSave)), contents);
    };
    download("0", 0);
    // The first download replaces nothing, and each later one replaces the version before it. That
    // makes kKeptVersions + 1 replaced versions, "0" being the oldest, so "0" is dropped and "1"
    // comes first.
    for (int minute = 1; minute <= kKeptVersions + 1; ++minute)
        download(QByteArray::number(minute), minute);
    EXPECT_EQ(replaced().size(), kKeptVersions);
    EXPECT_EQ(replaced().first(), "1");

    // One such version fits within the byte limit, but two, at four thirds of it, do not.
    const QByteArray large(kKeptVersionBytes * 2 / 3, 'L');
    download(large + '1', 20);
    download(large + '2', 21);
    download("small", 22);
    const QList<QByteArray> kept = replaced();
    EXPECT_EQ(kept.size(), kKeptVersions);
    EXPECT_EQ(kept.last(), large + '2');
    EXPECT_FALSE(kept.contains(large + '1'));
    // The large version that no longer fits is passed over by itself: "11" and the small versions
    // before it stay, so the number kept is still the full one.
    EXPECT_EQ(kept[kKeptVersions - 2], "11");
    // What was dropped leaves no empty folders behind.
    const QDir previous(ConfigService::getUserDataPath() + "/save-backups/previous");
    EXPECT_EQ(previous.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), kKeptVersions);
}

TEST_F(SaveSync, NothingIsReplacedWhenTheLoserCannotBeKept) {
    // A plain file where the folder should be makes it impossible to create a backup.
    library.write("desk/user-data/save-backups", "a file in the folder's place");
    server.putFile(ada, kCloudSave, "theirs");
    // Covers both directions. With a save 10 minutes old the cloud's version would win and replace
    // the local one; with one 10 minutes ahead the local version would replace the cloud's. Both
    // need a backup first, so both must stop.
    for (const int minutesAgo : {10, -10}) {
        play("ours", minutesAgo);
        EXPECT_EQ(sync(), error);
        EXPECT_EQ(readFile(pathOf(kSave)), "ours");
        EXPECT_EQ(ada.file(kCloudSave)->contents, "theirs");
    }
}

TEST_F(SaveSync, ACutOrCorruptDownloadLeavesTheSaveAndIsRetriedNextTime) {
    play("ours", 10);
    sync();
    server.putFile(ada, kCloudSave, "theirs");
    // The first reply breaks off. The second arrives complete and has the right length, so only a
    // check of its contents can tell it from "theirs".
    for (const Reply& reply :
         {Reply{.body = "theirs", .delivery = Reply::Delivery::cut}, Reply{.body = "theirz"}}) {
        server.on("GET /api/v1/download", reply);
        EXPECT_EQ(sync(), error);
        EXPECT_EQ(adapter.status(), SyncProviderStatus::error);
        // Shows not only that the save is unchanged but also that no partial file was left beside
        // it.
        EXPECT_THAT(contentsBelow(pathOf("saves")), ElementsAre("ours"));
    }
    server.serveNormally();
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(adapter.status(), SyncProviderStatus::connected);
    EXPECT_EQ(readFile(pathOf(kSave)), "theirs");
    EXPECT_THAT(contentsBelow(library.path("desk/user-data/temp")), IsEmpty());
}

TEST_F(SaveSync, AFullQuotaStopsOnlyWhatDoesNotFit) {
    server.putFile(ada, "nes/states/Quest.state", "state");
    // The state takes 5 of the 8 bytes, and the save would need 13 more. The refusal comes before
    // any upload is sent, and the state still comes down.
    ada.quotaBytes = 8;
    play("far too large");
    EXPECT_EQ(sync(), quotaExceeded);
    EXPECT_EQ(adapter.lastError(), "");
    EXPECT_EQ(readFile(pathOf(kSave)), "far too large");
    EXPECT_EQ(readFile(pathOf("states/Quest.state")), "state");
    EXPECT_THAT(server.requests("POST /api/v1/upload"), IsEmpty());
}

TEST_F(SaveSync, HostileNamesWriteNothing) {
    library.startLog();
    play("ours");
    // All are filed under the game's own ROM name, so the path alone must rule them out. Some
    // climb out of the folder; others stay inside but have another game's name, an ending or
    // folder that holds no saves, or the folder of another system's emulator.
    for (const QString& path :
         QStringList{"nes/saves/../Quest.srm", "nes/saves/../../../Quest.srm", "nes/saves/..\\Quest.srm",
                     "nes/saves/C:/Quest.srm", "nes/../Quest.srm", "nes/saves/" + library.path("Quest.srm"),
                     "nes/saves/Other.srm", "nes/saves/Quest.sh", "nes/cores/Quest.srm", "nes/saves/", "nes/",
                     "nes/saves/%2e%2e/Quest.srm", "nes/saves/%2E%2E/Nestopia/Quest.srm",
                     "nes/saves/Gambatte/Quest.srm"})
        server.putFile(ada, path, "hostile", "Quest.nes");
    // Names that are ignored do not turn the sync into an error, and the game's real save is still
    // handled.
    EXPECT_EQ(sync(), upToDate);
    EXPECT_THAT(server.requests("GET /api/v1/download"), IsEmpty());
    EXPECT_THAT(contentsBelow(pathOf("saves")), ElementsAre("ours"));
    EXPECT_TRUE(library.log().contains("Ignored the cloud's nes/saves/%2e%2e/Quest.srm"));
}

TEST_F(SaveSync, ASaveFiledUnderTheGamesIdIsTakenOnlyWhereItsEmulatorKeepsIt) {
    library.startLog();
    // Makes the emulator's folder exist on this machine; without it the folder would not count as
    // a place for saves.
    library.write("desk/.config/ppsspp/PSP/SAVEDATA/.keep");
    const GameModel psp = game("psp", "Quest [ULUS10041].iso");
    const QStringList taken{"psp/savedata/ULUS10041DATA00/DATA.BIN",
                            "psp/saves/PSP/SAVEDATA/ULUS10041DATA01/DATA.BIN"};
    const QStringList refused{
        "psp/savedata/x/ULUS10041DATA00/DATA.BIN", "psp/savedata/%2e%2e/ULUS10041DATA00/DATA.BIN",
        "psp/savedata/PSP/SAVEDATA/ULUS10041DATA00/DATA.BIN", "psp/saves/ULUS10041DATA00/DATA.BIN",
        "psp/saves/x/PSP/SAVEDATA/ULUS10041/DATA.BIN"};
    // The contents of each file are its own cloud path, so the checks below can tell which one was
    // written where.
    for (const QString& path : taken + refused)
        server.putFile(ada, path, path.toUtf8(), psp.romname);
    EXPECT_EQ(sync(psp), upToDate);
    EXPECT_EQ(readFile(library.path("desk/.config/ppsspp/PSP/SAVEDATA/ULUS10041DATA00/DATA.BIN")), taken[0]);
    EXPECT_EQ(readFile(pathOf("saves/PSP/SAVEDATA/ULUS10041DATA01/DATA.BIN")), taken[1]);
    EXPECT_EQ(server.requests("GET /api/v1/download").size(), taken.size());
    for (const QString& path : refused)
        EXPECT_TRUE(library.log().contains("Ignored the cloud's " + path)) << path;
}

TEST_F(SaveSync, NothingMovesWhileASwitchIsOffOrNobodyIsSignedIn) {
    play("ours");
    // This copy still says that sync is on. The stored row, changed next, must win over it.
    const GameModel staleRecord = game();
    SqliteService::updateRomCloudSyncEnabled("nes", "Quest.nes", false);
    EXPECT_EQ(sync(staleRecord), disabled);

    // Now the system's switch is off while the game's is turned on again. The file is read when
    // the library is reopened.
    library.write("desk/user-data/systems/nes.json",
                  R"({"system": {"id": "nes", "name": "NES", "extensions": ["nes"]},
        "luxsync": {"sync": false, "linux_sync_folder": "{SYNC_DIR}"}})");
    TestLibrary::reopen();
    SqliteService::updateRomCloudSyncEnabled("nes", "Quest.nes", true);
    EXPECT_EQ(sync(), disabled);

    EXPECT_EQ(sync(game("switch", "Quest.nsp")), missingEmulator);
    auth.logout();
    // Called directly because sync() would throw if no state was recorded while signed out.
    await(adapter.detectGameSaveFiles(game("gb", "Quest.gb")));
    EXPECT_THAT(server.requests("GET /api/*"), IsEmpty());
}

TEST_F(SaveSync, NamesakesInTwoSystemsKeepTheirOwnSaves) {
    play("on nes", 0, "saves/Nestopia/Quest.srm");
    play("on gb", 0, "saves/Gambatte/Quest.srm");
    // Both games have the same file name, so the emulator's folder is all that tells whose save it
    // is: Nestopia for nes, Gambatte for gb.
    sync(game("nes", "Quest.zip"));
    sync(game("gb", "Quest.zip"));
    ASSERT_EQ(ada.files.size(), 2);
    EXPECT_EQ(ada.files[0].path, "nes/saves/Nestopia/Quest.srm");
    EXPECT_EQ(ada.files[1].path, "gb/saves/Gambatte/Quest.srm");
}

TEST_F(SaveSync, NamesakesThatShareOneLocalFileNeverRollItBack) {
    play("early", 10);
    sync();
    // With no emulator's folder in the path, the same local file counts for both games, and the
    // cloud now holds "early" twice.
    sync(game("gb", "Quest.gb"));
    play("late");
    sync();
    // The gb copy in the cloud is still "early". The sync must see that the local file has changed
    // since and send it up, not bring the old copy down.
    sync(game("gb", "Quest.gb"));
    EXPECT_EQ(readFile(pathOf(kSave)), "late");
}

TEST_F(SaveSync, ASaveWrittenDuringADownloadIsNotOverwritten) {
    play("start", 60);
    sync();
    // A minute old, and so newer than "start", which makes the sync choose a download.
    server.putFile(ada, kCloudSave, "theirs", {}, QDateTime::currentMSecsSinceEpoch() - 60'000);
    auto syncing = syncUntilDownload();
    // The local file changes after the decision to download. It has to be compared again before it
    // is replaced: it is now newer than "theirs", so it goes up and the cloud's version is kept as
    // the loser.
    play("just saved");
    server.release();
    await(std::move(syncing));
    EXPECT_EQ(readFile(pathOf(kSave)), "just saved");
    EXPECT_EQ(ada.file(kCloudSave)->contents, "just saved");
    EXPECT_THAT(conflicts(), ElementsAre("theirs"));
}

TEST_F(SaveSync, ADownloadWaitsForTheGameThatStartedMeanwhile) {
    server.putFile(ada, kCloudSave, "theirs");
    auto syncing = syncUntilDownload();
    // The check turns true only after the download has begun, so it must be asked again before the
    // file is put in place. The save then stays in the cloud until a later sync.
    provider.setGameRunningCheck([](const QString&) { return true; });
    server.release();
    await(std::move(syncing));
    EXPECT_EQ(adapter.getGameSyncState("Quest.nes")->status, cloudOnly);
    EXPECT_FALSE(QFile::exists(pathOf(kSave)));
}

TEST_F(SaveSync, ASaveOfSeveralFilesArrivesWholeOrNotAtAll) {
    play("old", 10);
    play("old clock", 10, "saves/Quest.rtc");
    sync();
    server.putFile(ada, "nes/saves/Quest.rtc", "new clock");
    server.putFile(ada, kCloudSave, "new");

    // Right for the first file only.
    server.on("GET /api/v1/download", Reply{.body = "new clock"});
    EXPECT_EQ(sync(), error);
    // The clock file arrived correctly but was not put in place, since the save beside it failed.
    // New files may replace the old ones only when the whole set has been checked.
    EXPECT_THAT(contentsBelow(pathOf("saves")), testing::UnorderedElementsAre("old", "old clock"));
    server.serveNormally();
    EXPECT_EQ(sync(), upToDate);
    EXPECT_THAT(contentsBelow(pathOf("saves")), testing::UnorderedElementsAre("new", "new clock"));
}

TEST_F(SaveSync, AGameThatStartsAndSavesDuringAnUploadCausesNoConflict) {
    play("first", 10);
    // True once one upload has been received, which plays a game that starts while the sync is
    // finishing.
    provider.setGameRunningCheck(
        [this](const QString&) { return server.requests("POST /api/v1/upload").size() == 1; });
    sync();
    provider.setGameRunningCheck([](const QString&) { return false; });
    // Older than "first" by its time. If the interrupted sync had not recorded what it uploaded,
    // this would look like a change on both sides, and the cloud's version would win.
    play("second, by a clock that was put back", 20);
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(ada.file(kCloudSave)->contents, "second, by a clock that was put back");
    EXPECT_THAT(conflicts(), IsEmpty());
}

TEST_F(SaveSync, TwoAccountsOnOneMachineEachKeepTheirSave) {
    auto& bob = server.addAccount("bob@example.com");
    server.putFile(bob, kCloudSave, "Bob's");
    play("Ada's", 10);
    sync();

    signIn(bob);
    // What was last synced is remembered per account. For Bob the file on disk is a version
    // unknown to his cloud and older than his own, so his wins and Ada's goes to the conflicts.
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(readFile(pathOf(kSave)), "Bob's");
    EXPECT_THAT(conflicts(), ElementsAre("Ada's"));

    signIn(ada);
    // The file on disk is now Bob's. It must not be taken for a change that Ada made, or it would
    // replace her save in the cloud.
    EXPECT_EQ(sync(), upToDate);
    EXPECT_EQ(readFile(pathOf(kSave)), "Ada's");
    EXPECT_EQ(ada.file(kCloudSave)->contents, "Ada's");
    EXPECT_EQ(bob.file(kCloudSave)->contents, "Bob's");
}

TEST_F(SaveSync, AnEmptiedSaveIsRestoredAndOverlappingSyncsMoveItOnce) {
    play("progress", 10);
    sync();
    // The empty file is the newer one, yet it must not win: an empty save counts as lost, and the
    // cloud's version is brought back.
    play("");
    auto first = adapter.detectGameSaveFiles(game());
    EXPECT_EQ(sync(), upToDate);
    // The second sync of the same game waited for the first, and the single download shows that it
    // did not repeat the work.
    EXPECT_TRUE(first.isReady());
    EXPECT_EQ(readFile(pathOf(kSave)), "progress");
    EXPECT_EQ(server.requests("GET /api/v1/download").size(), 1);
}

/// An emulator that names a game's save in a form of its own, and names that look like it but are not.
struct OwnLayout {
    const char* system;
    const char* rom;
    /// Writes the ROM file at the path, when it holds more than "rom".
    void (*writeRom)(const QString& path);
    /// In the home folder.
    const char* emulatorFolder;
    /// In that folder.
    const char* save;
    // Made up of the system, the label of the save folder and the path below that folder.
    const char* cloudPath;
    // Stored in the cloud under the same ROM name; none of them may reach the disk.
    QStringList foreign;
};

// GoogleTest finds this by argument-dependent lookup and would otherwise print the struct as raw
// bytes.
void PrintTo(const OwnLayout& layout, std::ostream* out) {
    *out << layout.system;
}

struct OwnLayoutSync : SaveSync, testing::WithParamInterface<OwnLayout> {};

// The checksum must come from the ROM inside. The text file comes first, so neither the archive
// itself nor its first entry would give the expected name.
void writeZippedGame(const QString& path) {
    writeArchive(path, {{"readme.txt", "not the game"}, {"Lantern.j64", "rom"}});
}

void writeScummVmGame(const QString& path) {
    writeFileAtomically(path, "agi-fanmade\n");
}

// "rom", the game, has the CRC-32 79520FA1.
const QStringList kForeignEeproms{"jag/eeproms/DEADBEEF.eeprom",        "jag/eeproms/79520fa1.eeprom",
                                  "jag/eeproms/79520FA1.eep",           "jag/eeproms/Lantern/79520FA1.eeprom",
                                  "jag/eeproms/%2e%2e/79520FA1.eeprom", "jag/saves/79520FA1.eeprom",
                                  "md/eeproms/79520FA1.eeprom"};

// The jag cases expect the same checksum in the name for a plain ROM and for a zipped one. The
// foreign names mostly differ from the right one in a single point, such as the letter case, the
// ending, an additional folder, the label or the system.
INSTANTIATE_TEST_SUITE_P(
    Emulators, OwnLayoutSync,
    testing::Values(OwnLayout{"md",
                              "Lantern.md",
                              nullptr,
                              ".local/share/blastem",
                              "Lantern/save.sram",
                              "md/blastem/Lantern/save.sram",
                              {"md/blastem/Other/save.sram", "md/blastem/save.sram",
                               "md/blastem/Lantern/save.srm", "md/blastem/Lantern/Lantern/save.sram",
                               "md/blastem/%2e%2e/Lantern/save.sram",
                               "md/blastem/../blastem/Lantern/save.sram", "md/saves/Lantern/save.sram",
                               "md/sav/Lantern/save.sram", "genesis/blastem/Lantern/save.sram"}},
                    OwnLayout{"jag", "Lantern.j64", nullptr, ".local/share/virtualjaguar/eeproms",
                              "79520FA1.eeprom", "jag/eeproms/79520FA1.eeprom", kForeignEeproms},
                    OwnLayout{"jag", "Lantern.zip", writeZippedGame, ".local/share/virtualjaguar/eeproms",
                              "79520FA1.eeprom", "jag/eeproms/79520FA1.eeprom", kForeignEeproms},
                    // "rom" has the MD5 digest 5f397a1e588cfe96b4aa4bab7a5b1d44.
                    OwnLayout{"gg",
                              "Lantern.gg",
                              nullptr,
                              ".mednafen/sav",
                              "Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                              "gg/sav/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                              {"gg/sav/Lantern.0123456789abcdef0123456789abcdef.sav",
                               "gg/sav/Other.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                               "gg/sav/Lantern.5F397A1E588CFE96B4AA4BAB7A5B1D44.sav",
                               "gg/sav/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.mcr",
                               "gg/sav/Lantern/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                               "gg/sav/%2e%2e/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                               "gg/saves/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav",
                               "sms/sav/Lantern.5f397a1e588cfe96b4aa4bab7a5b1d44.sav"}},
                    // Named after the id that the game's file names, which another game of the engine
                    // does not share.
                    OwnLayout{"scummvm",
                              "Lantern.scummvm",
                              writeScummVmGame,
                              ".local/share/scummvm/saves",
                              "agi-fanmade.001",
                              "scummvm/saves/agi-fanmade.001",
                              {"scummvm/saves/agi-fanmade-1.001", "scummvm/saves/Lantern.001",
                               "scummvm/saves/agi-fanmade.001.bak", "scummvm/saves/x/agi-fanmade.001",
                               "scummvm/saves/%2e%2e/agi-fanmade.001", "scummvm/states/agi-fanmade.001",
                               "dos/saves/agi-fanmade.001"}}),
    [](const testing::TestParamInfo<OwnLayout>& info) {
        // Test names must be unique within a suite, and "jag" occurs twice. They may hold only
        // letters, digits and underscores, so the ROM's file name could not serve.
        return std::string(info.param.system) + (QString(info.param.rom).endsWith(".zip") ? "_zipped" : "");
    });

TEST_P(OwnLayoutSync, TheSaveComesDownToTheSamePlaceOnAnotherMachineAndNoOtherNameIsTaken) {
    const OwnLayout& layout = GetParam();
    const auto saveOn = [&](const QString& name) {
        return library.path(name + '/' + layout.emulatorFolder + '/' + layout.save);
    };
    // Must run again after a change of machine, because the other library does not know the game.
    // The special contents are written after game(), so that they replace what adding the game put
    // there.
    const auto addGame = [&] {
        const GameModel added = game(layout.system, layout.rom);
        if (layout.writeRom)
            layout.writeRom(added.romPath);
        return added;
    };
    library.startLog();
    const GameModel played = addGame();
    writeFileAtomically(saveOn("desk"), "progress");
    EXPECT_EQ(sync(played), upToDate);
    ASSERT_TRUE(ada.file(layout.cloudPath)) << layout.cloudPath;
    EXPECT_EQ(ada.file(layout.cloudPath)->contents, "progress");
    EXPECT_EQ(ada.file(layout.cloudPath)->gameName, layout.rom);

    // Added after the desk's sync, so the handheld is the one that has to tell them from the real
    // save.
    for (const QString& path : layout.foreign)
        server.putFile(ada, path, "foreign", layout.rom);
    useMachine("handheld");
    // The emulator is there, though it has saved nothing yet.
    createFolder(library.path(QString("handheld/") + layout.emulatorFolder));
    // Makes RetroArch's saves folder exist here, so that a foreign name under "saves" would have a
    // place to land if it were wrongly accepted.
    library.write("handheld/.config/retroarch/saves/keep");
    EXPECT_EQ(sync(addGame()), upToDate);
    EXPECT_EQ(readFile(saveOn("handheld")), "progress");
    // The one download is the real save; the foreign files are turned away by name, before their
    // contents are fetched.
    EXPECT_EQ(server.requests("GET /api/v1/download").size(), 1);
    for (const char* folder : {".local/share", ".config/retroarch", ".mednafen"})
        EXPECT_THAT(contentsBelow(library.path(QString("handheld/") + folder)), Not(Contains("foreign")));
    // The one that would climb out of the folder is told.
    for (const QString& path : layout.foreign) {
        if (path.contains("%2e%2e")) {
            EXPECT_TRUE(library.log().contains("Ignored the cloud's " + path)) << path;
        }
    }
}

} // namespace
} // namespace lb::test
