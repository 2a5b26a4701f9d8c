// Whatever a service answers, the call comes to an end, and throws nothing that its contract does not name.

#include "base/files.h"
#include "data/game_lists.h"
#include "data/user_config.h"
#include "library/retroarch_config_service.h"
#include "online/achievements/retro_achievements_provider.h"
#include "online/cloud/billing_service.h"
#include "online/cloud/cloud_client.h"
#include "online/cloud/local_saves.h"
#include "online/cloud/lux_sync_service.h"
#include "online/cloud/notification_service.h"
#include "online/scraper/scraper_fixture.h"
#include "online/scraper/screen_scraper_service.h"
#include "online/scraper/steam_scraper_service.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "online/updates/systems_update_service.h"
#include "online/updates/update_service.h"
#include "platform/build_settings.h"
#include "support/achievements_server.h"
#include "support/mutator.h"
#include "support/theme_repository.h"
#include "support/update_server.h"

#include <QScopeGuard>

namespace lb::test {
namespace {

/// Runs `calls` again and again while one in three answers is damaged, so that the later requests of a
/// sequence are reached too.
void against(LoopbackServer& service, int rounds, const std::function<void()>& calls) {
    runMutations(rounds, [&](Mutator& mutator) {
        service.tamper = [&](Reply& reply) {
            if (mutator.below(3) > 0)
                return;
            // Hidden from the mutator, which could make another machine's address of it.
            const QByteArray address = service.address("/").toUtf8();
            // The address is swapped for a single character before the damage and put back after
            // it. A mutation can therefore drop or repeat the address, but not alter it into a
            // different one.
            reply.body = mutator.mutate(reply.body.replace(address, "`")).replace("`", address);
            // One damaged reply in ten also gets another status, which is about one in thirty of
            // all replies.
            if (mutator.below(10) == 0)
                reply.status = mutator.oneOf(std::array{204, 400, 401, 404, 409, 429, 500});
        };
        // The handler refers to this round's mutator, so it must be gone before the round ends,
        // also when `calls` throws.
        const auto restore = qScopeGuard([&] { service.tamper = {}; });
        calls();
    });
    // Guards against an empty success: if the calls stopped reaching the server, nothing would
    // have been damaged.
    EXPECT_GE(service.requests().size(), rounds);
}

using MutatedAnswers = ScraperFixture;

TEST_F(MutatedAnswers, Scraper) {
    library.addGame("nes", "Zephyr.nes");
    against(server, 30, [&] {
        // Set before the service is made, in each round, so that the request limit doesn't slow
        // the test and no limit left by an earlier round carries over.
        library.db().execute("UPDATE user_screenscraper_config SET max_requests_per_minute = 1000");
        ScraperServer::storeAccount();
        ScreenScraperService service;
        awaitPauses(service.refreshAccount());
        (void)awaitPauses(service.scrapeSingleGame({"nes", "nes", "Zephyr.nes", "Zephyr"}));
        (void)SqliteService::getSingleGame("nes", "Zephyr.nes", library.roms("nes/Zephyr.nes"));
    });
}

TEST_F(MutatedAnswers, Steam) {
    BuildSettings::set("steam_store_url", server.address());
    // Pictures share the server with the store's details; the "/apps" prefix keeps their route
    // apart.
    BuildSettings::set("steam_images_url", server.address("/apps"));
    // The entities, tags and nested lists give the mutator something to break in each step of the
    // parsing. The key "440" has to match the game's `title_id` below.
    const QByteArray details = R"({"440": {"success": true, "data": {"name": "Kite &amp; Key",
        "short_description": "<b>Fly</b> &#233;", "developers": ["Sky"], "publishers": ["Sea"],
        "genres": [{"description": "Action"}], "release_date": {"date": "1 Mar, 2023"},
        "metacritic": {"score": 85}, "screenshots": [{"path_full": "SHOT"}]}}})";
    // The server's address is known only at run time, so the screenshot's link is filled in here.
    server.on("GET /api/appdetails",
              Reply{.body = QByteArray(details).replace("SHOT", server.address("/apps/shot.jpg").toUtf8())});
    server.on("GET /apps/*", Reply{.body = ScraperServer::picture("jpg")});
    library.addGame("steam", "Kite.steam", {{"title_id", "440"}});

    against(server, 20, [&] {
        // Metadata and pictures from the round before are removed, so that there is something to
        // scrape again.
        library.db().remove("user_screenscraper_metadata");
        QDir(library.userData("media/steam")).removeRecursively();
        SteamScraperService steam;
        awaitPauses(steam.scrapeSteamGames());
    });
}

TEST_F(MutatedAnswers, Achievements) {
    AchievementsServer service;
    against(service, 40, [] {
        RetroAchievementsProvider provider;
        (void)await(provider.connectAccount({AchievementsServer::kUser, AchievementsServer::kKey}));
        (void)await(provider.getGameInfoAndUserProgress(1));
        // Fetching may go on after the awaited calls return. Waiting for it here shows that it
        // ends, and does so while the provider still exists.
        EXPECT_TRUE(waitUntil([&] { return !provider.isFetching(); }));
    });
}

TEST_F(MutatedAnswers, ThemePacks) {
    ThemeRepository service;
    against(service, 30, [&] {
        // Without this, a pack stored by an earlier round could be reused and the download left
        // untested.
        QDir(library.userData("themes")).removeRecursively();
        LuxAssetsProvider packs;
        await(packs.init());
        // The list may itself come from a damaged answer, so a preview is requested for whatever
        // it holds. The download below asks for "neon" whether or not the list still names it.
        for (const LuxAssetsTheme& theme : packs.themes())
            (void)packs.previewOf(theme);
        await(packs.downloadAndApplyTheme("neon", {"nes", "snes"}));
    });
}

TEST_F(MutatedAnswers, Updates) {
    UpdateServer service;
    // Both versions are far ahead, so that an undamaged answer counts as an update and the later
    // steps are reached.
    service.publishRelease("v99.1.0+17", "package");
    service.publishCatalogue("2999.1", {"comet", "dune"}, "0.1.0");
    against(service, 60, [] {
        if (const std::optional<UpdateInfo> update = await(UpdateService::checkForUpdates()))
            (void)update->fileSizeMB();
        // An update applied in one round would leave the next with nothing to do, so the stored
        // version is set back each time.
        SqliteService::updateSystemsVersion("2024.9");
        (void)await(SystemsUpdateService::checkAndUpdate([](double, const QString&) {}));
    });
}

struct MutatedCloud : testing::Test, CloudClient {
    TestLibrary library;
    CloudServer server;
    // Refers to an account made through `server`, so it must be declared after it: members are
    // initialised in order of declaration.
    CloudServer::Account& ada = server.addAccount("ada@example.com", "correct horse", "mini");
};

TEST_F(MutatedCloud, AnswersNeverCostASave) {
    library.write("home/.config/retroarch/retroarch.cfg");
    RetroArchConfigService retroArch;
    BillingService billing;
    const GameModel game{.romname = "Quest.nes",
                         .romPath = library.addGame("nes", "Quest.nes"),
                         .systemFolderName = "nes",
                         .cloudSyncEnabled = true};

    against(server, 30, [&] {
        // Each round starts from the same place, with no memory of earlier syncs. The save exists
        // only on this machine and the state only in the cloud, so both directions are tried.
        library.db().remove("app_lux_sync_state");
        ada.files.clear();
        server.putFile(ada, "nes/states/Quest.state", "from the other machine");
        const QString save = library.write("home/.config/retroarch/saves/Quest.srm", "an hour of play");
        QFile::remove(library.path("home/.config/retroarch/states/Quest.state"));

        (void)await(auth.login(ada.email, ada.password));
        (void)await(auth.getProfile());
        (void)await(auth.checkEmailVerificationStatus(ada.email));
        (void)await(billing.getAvailablePlans());
        (void)await(billing.createCheckoutSession("monthly", ada.email, "mega", ada.id));
        (void)await(LuxSyncService::getQuota());
        await(adapter.detectGameSaveFiles(game));
        // The cloud holds no rival version yet, so the save must be unchanged to the letter,
        // whatever the answers were.
        EXPECT_EQ(readFile(save), "an hour of play");

        // Another machine's notice that this one's version lost, beside the newer version it uploaded.
        const QString lost = saveDigest("an hour of play");
        // The notice is filed under the digest of this machine's save and repeats it as
        // `lost_hash`, so it refers to exactly the content on disk.
        server.putFile(ada, "nes/.conflicts/" + lost + "/saves/Quest.srm.json",
                       R"({"lost_hash": ")" + lost.toUtf8() +
                           R"(", "kept_folder": "/kept", "kept_by": "desk"})");
        // Dated a minute ahead, so that the cloud's version is the newer one whatever the clock's
        // resolution.
        server.putFile(ada, "nes/saves/Quest.srm", "newer", {}, QDateTime::currentMSecsSinceEpoch() + 60'000);
        await(adapter.detectGameSaveFiles(game));
        // Damage may stop the newer version from arriving, so either text is right. An empty, cut
        // or mixed file is not.
        EXPECT_THAT(readFile(save), testing::AnyOf("an hour of play", "newer"));
    });
}

TEST_F(MutatedCloud, SocketFramesLeaveItListening) {
    const FrozenClock clock;
    const NotificationService service;
    signIn(ada);
    // Both ends must see the connection first, or the frames below could be sent before anyone
    // listens.
    ASSERT_TRUE(waitUntil([&] { return service.isConnected() && server.openSockets() == 1; }));
    const QByteArray event =
        R"({"id": "e1", "event_type": "plan.changed", "received_at": "2024-01-01T00:00:00Z",
                                 "data": {"old_plan": "mini", "new_plan": "mega"}})";
    // The same event in both shapes, alone and in a list of missed ones, so that each parsing path
    // gets damaged frames.
    const QByteArrayList frames{R"({"type": "notification", "data": )" + event + "}",
                                R"({"type": "missed_notifications", "data": {"notifications": [)" + event +
                                    "]}}"};

    runMutations(100, [&](Mutator& mutator) {
        server.sendFrame(mutator.mutate(mutator.oneOf(frames)));
        // Old replies are cleared before the ping, so that a "pong" from an earlier round can't
        // pass for this one's. The ping itself is undamaged: its answer shows that the socket is
        // still open and read after the bad frame.
        server.receivedFrames.clear();
        server.sendFrame(R"({"type": "ping"})");
        EXPECT_TRUE(waitUntil([&] { return server.receivedFrames.contains("pong"); }));
    });
}

} // namespace
} // namespace lb::test
