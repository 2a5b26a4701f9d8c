/*
 * Plays a game whose save is kept in the cloud, with a local CloudServer and a StubEmulator that
 * starts and quits on command. The first tests follow one launch: the save is fetched, the game
 * runs, and the changed save goes back once the emulator has gone. The others change the save on
 * both sides and check which version stays, where the other is kept, and how often the player is
 * told. Replies are held and the clock is moved by hand, so each step can be looked at while it is
 * still pending.
 */
#include "base/files.h"
#include "data/game_rows.h"
#include "i18n/translation.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/sync_manager.h"
#include "support/cloud_server.h"
#include "support/journey/game_list_journey.h"
#include "support/stub_emulator.h"
#include "ui/widgets/app_notification.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace lb::test {
namespace {

constexpr auto kCloudSave = "nes/saves/Quest.srm";
constexpr auto kNotInTime = "Cloud saves took too long. The game starts with the saves on this device.";

/// Signed in, on the recent card of a game whose save is in the cloud only.
class CloudPlay : public GameListJourney {
protected:
    // The order matters: the play date and the sync switch need the row that the scan creates, and
    // the emulator, the save and the token must be in place before the program starts.
    void SetUp() override {
        library.write("home/.config/retroarch/retroarch.cfg");
        writeGame("nes", "Quest.nes", false);
        scanLibrary();
        library.db().execute("UPDATE user_roms SET last_played = '2025-03-01T10:00:00'");
        SqliteService::updateRomCloudSyncEnabled("nes", "Quest.nes", true);
        emulator.putOnPath();
        emulator.addCore("nestopia_libretro.so");
        server.putFile(ada, kCloudSave, "castle");
        journey.secrets.write("auth_token", ada.token());
        start();
        journey.waitFor([] { return AuthService::instance().isAuthenticated(); });
    }

    // Returns with the download asked for but unanswered. Normal answers are restored for later
    // requests, while the held one waits for release().
    void playUntilDownload() {
        server.on("GET /api/v1/download", Reply{.body = "castle", .delivery = Reply::Delivery::held});
        journey.press(PadButton::a);
        journey.waitFor([&] { return !server.requests("GET /api/v1/download").isEmpty(); });
        server.serveNormally();
    }

    static GameSyncStatus status() {
        // value() throws when the game has no state yet, so this may be asked only after a sync
        // has begun.
        return SyncManager::instance().active()->getGameSyncState("Quest.nes").value().status;
    }
    static bool isPlaying() { return GameService::instance().isSessionActive(); }

    [[nodiscard]] GameModel quest() const {
        return {.romname = "Quest.nes",
                .name = "Quest",
                .romPath = library.roms("nes/Quest.nes"),
                .systemFolderName = "nes"};
    }

    /// This machine's save and the cloud's, newer, both change since the last sync.
    void changeBothSides() {
        // The first sync brings both sides to "castle". Without that common version, the two
        // changes after it would not count as a conflict.
        await(SyncManager::instance().active()->detectGameSaveFiles(quest()));
        ASSERT_EQ(readFile(save), "castle");
        writeFileAtomically(save, "ours");
        // A minute ahead of now makes the cloud's version the newer one beyond doubt.
        server.putFile(ada, kCloudSave, "theirs", "Quest.nes", QDateTime::currentMSecsSinceEpoch() + 60'000);
    }

    void restartSignedIn() {
        journey.restart();
        journey.waitFor([] { return AuthService::instance().isAuthenticated(); });
    }

    CloudServer server;
    // Refers into the server, so it must stay declared after it.
    CloudServer::Account& ada = server.addAccount();
    const StubEmulator emulator{library, "bin/retroarch"};
    const QString save = library.path("home/.config/retroarch/saves/Quest.srm");
};

TEST_F(CloudPlay, AGameWaitsForItsSaveAndSendsItBackAfterwards) {
    playUntilDownload();
    // Short enough that the launch is still waiting for the save.
    journey.advance(3s);
    server.release();
    journey.waitFor([] { return status() == GameSyncStatus::upToDate; });
    ASSERT_TRUE(advanceUntil(isPlaying));
    EXPECT_EQ(readFile(save), "castle");
    EXPECT_FALSE(journey.showsText(kNotInTime));

    // The save may change only once the emulator runs, as a player's would; otherwise the launch
    // could still overwrite it.
    std::ignore = emulator.waitForStart();
    writeFileAtomically(save, "dungeon");
    emulator.quit();
    ASSERT_TRUE(advanceUntil([&] { return status() == GameSyncStatus::syncing; }));
    journey.waitFor([&] { return ada.file(kCloudSave)->contents == "dungeon"; });
}

TEST_F(CloudPlay, ASlowServerHoldsNoGameUpAndNothingMovesUntilTheEmulatorHasGone) {
    playUntilDownload();
    // Long enough for the launch to give up waiting and start the game with what is on the device.
    journey.advance(10s);
    journey.waitFor(isPlaying);
    std::ignore = emulator.waitForStart();
    EXPECT_TRUE(journey.showsText(kNotInTime));
    journey.review("launch_unprepared");

    // Ends the session in the program while the emulator itself keeps running, and that is what
    // must still hold the sync back.
    GameLaunchManager::instance().userDismiss();
    journey.waitFor([] { return !isPlaying(); });
    // The late answer arrives now, but must not put a save under a running emulator.
    server.release();
    journey.waitFor([] { return status() == GameSyncStatus::cloudOnly; });
    journey.advance(5s);
    EXPECT_FALSE(QFile::exists(save));

    emulator.quit();
    ASSERT_TRUE(advanceUntil([&] { return status() != GameSyncStatus::cloudOnly; }));
    journey.waitFor([&] { return QFile::exists(save); });
}

TEST_F(CloudPlay, TwoVersionsOfASaveAreToldOfOnceAndShownOnTheCard) {
    const GameModel game = quest();
    ISyncProvider& provider = *SyncManager::instance().active();
    changeBothSides();

    // The selection rests on the game, which syncs it.
    openSystem("nes");
    const auto& toast = AppNotification::instance();
    journey.waitFor([&] { return toast.isShown(); });
    EXPECT_EQ(readFile(save), "theirs");
    EXPECT_THAT(toast.text().toStdString(), testing::StartsWith("Quest had two versions of its save."));
    // The notice ends with the folder, so the text after "kept in " is its path. The losing
    // version lies below it under the same path as in the cloud.
    EXPECT_EQ(readFile(toast.text().section("kept in ", 1) + '/' + kCloudSave), "ours");
    journey.waitForText("2 versions");
    journey.review("two_versions");

    // By then the first notice is gone, so one still shown after this sync would be a second. The
    // card keeps its mark.
    journey.advance(15s);
    await(provider.detectGameSaveFiles(game));
    EXPECT_FALSE(toast.isShown());
    EXPECT_TRUE(journey.showsText("2 versions"));
}

TEST_F(CloudPlay, TheCardSaysSoAfterARestartUntilThePlayerHasSeenIt) {
    changeBothSides();
    // Found away from the card, and the program closes before the card showed it.
    await(SyncManager::instance().active()->detectGameSaveFiles(quest()));
    ASSERT_EQ(readFile(save), "theirs");
    restartSignedIn();
    openSystem("nes");
    journey.waitForText("2 versions");

    // The card has shown the mark once by now, so after another restart it must be gone.
    restartSignedIn();
    openSystem("nes");
    journey.waitForText("Synced");
    EXPECT_FALSE(journey.showsText("2 versions"));
}

TEST_F(CloudPlay, AMachineWhoseVersionLostElsewhereIsToldOnceWhereItIsKept) {
    ISyncProvider& provider = *SyncManager::instance().active();
    openSystem("nes");
    journey.waitForText("Synced");
    const auto& toast = AppNotification::instance();
    // Each round adds a minute, so its save is newer than the one the round before left on this
    // machine.
    qint64 later = QDateTime::currentMSecsSinceEpoch();
    for (const QString language : {"en", "de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        // What the desk leaves when this machine's version and its own both changed, and its own was newer.
        const QString lost = QCryptographicHash::hash(readFile(save), QCryptographicHash::Md5).toHex();
        const QString folder = "/home/ada/.local/share/lanternbay/save-backups/conflicts/" + lost.left(8);
        const QJsonObject notice{{"lost_hash", lost}, {"kept_folder", folder}, {"kept_by", "desk"}};
        server.putFile(ada, "nes/.conflicts/" + lost + "/saves/Quest.srm.json",
                       QJsonDocument(notice).toJson());
        server.putFile(ada, kCloudSave, "desk's, in " + language.toUtf8(), "Quest.nes", later += 60'000);

        await(provider.detectGameSaveFiles(quest()));
        journey.waitFor([&] { return toast.isShown(); });
        if (language == "en") {
            EXPECT_EQ(toast.text(),
                      "Quest had two versions of its save. The one from this device is kept on desk, in " +
                          folder);
        }
        journey.waitForText(translate("two_versions"));
        journey.review("two_versions_elsewhere_" + language);

        journey.advance(15s);
        // The cloud still holds the notice, but one already told must not appear again.
        await(provider.detectGameSaveFiles(quest()));
        EXPECT_FALSE(toast.isShown()) << language;
        EXPECT_EQ(readFile(save), "desk's, in " + language.toUtf8());
    }
}

} // namespace
} // namespace lb::test
