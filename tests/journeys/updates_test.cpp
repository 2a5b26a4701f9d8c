/*
 * Journeys through the offers of a new app release and of a new systems catalogue, played against
 * an update server under the test's control. A test sets the server's replies, lets the app ask
 * for them, then answers the dialogs and checks what the screen, the log, the server's request
 * list and the library's files show. Held and stalled replies stop a download or a check at a
 * known point, so that a cancel, a game or a scan can be made to overlap it. When both offers are
 * due, the app's comes first and the catalogue's follows once it is dismissed. The last test
 * leaves the in-process app and updates a real bundle, which restarts itself.
 */
#include "base/app_info.h"
#include "base/files.h"
#include "data/user_config.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "platform/processes.h"
#include "support/journey/bundle_process.h"
#include "support/journey/game_list_journey.h"
#include "support/stub_emulator.h"
#include "support/update_server.h"
#include "ui/screens/updates/systems_update_dialog.h"
#include "ui/screens/updates/update_dialog.h"

#include <QElapsedTimer>
#include <QJsonDocument>

namespace lb::test {
namespace {

class Updates : public GameListJourney {
protected:
    // Built after the journey's base and destroyed before it, as a member of the derived class.
    UpdateServer server;
};

TEST_F(Updates, AStalledDownloadEndsByItselfInANotice) {
    // 3 << 19 is 1,572,864 bytes, or 1.5 times 1,048,576, which the offer has to show as "1.50
    // MB".
    const QByteArray package(3 << 19, 'x');
    server.publishRelease("v99.1.0", package);
    // Set after publishRelease, so that this reply takes the place of the published one. It
    // delivers part of the package and then stops, which holds the progress at 50%.
    server.on(UpdateServer::kPackage, Reply{.body = package, .delivery = Reply::Delivery::stalled});
    server.publishCatalogue("99", {"comet"});
    start();

    journey.waitForLayer("update_dialog");
    journey.waitForText("Version 99.1.0");
    EXPECT_TRUE(journey.showsText("1.50 MB"));
    journey.review("update_offer");

    journey.press(PadButton::a, 2);
    journey.waitForText("50%");
    // A click near the window's left edge must neither close the dialog nor cancel the download:
    // the progress text is still there afterwards.
    journey.click(QPoint(5, 300));
    EXPECT_TRUE(journey.showsText("Downloading update..."));
    journey.review("update_progress");

    // The transfer gets no further bytes, so it is the passing of time that has to end it. The
    // dialog then offers the update again instead of closing.
    journey.advance(30s);
    journey.waitForText("Update Error");
    EXPECT_TRUE(journey.showsText("UPDATE NOW"));
    // One request in all: neither the input during the download nor its failure started a second
    // one.
    EXPECT_EQ(server.requests(UpdateServer::kPackage).size(), 1);
    EXPECT_FALSE(journey.exitRequested());

    journey.press(PadButton::b);
    journey.waitForLayer("systems_update_dialog");
    journey.click("update_later");
    journey.waitFor([&] { return !journey.screen<SystemsUpdateDialog>(); });
    // The listing is requested once the catalogue is accepted, so putting it off must leave no
    // such request.
    EXPECT_THAT(server.requests(UpdateServer::kListing), testing::IsEmpty());
}

TEST_F(Updates, EitherDownloadCanBeLeftAtAnyMomentAndKeepsWhatWasThere) {
    const QByteArray package(3 << 19, 'x');
    server.publishRelease("v99.1.0", package);
    server.on(UpdateServer::kPackage, Reply{.body = package, .delivery = Reply::Delivery::stalled});
    server.publishCatalogue("99", {"comet", "slow"});
    // With one of the two definitions held back the catalogue cannot finish, so the cancel below
    // falls in the middle of it.
    server.on("GET /raw/systems/slow.json", Reply{.delivery = Reply::Delivery::held});
    start();
    // The working folders of app downloads. One exists while the package is being fetched, and a
    // cancel has to remove it.
    const auto updateFolders = [&] {
        return QDir(library.path("tmp")).entryList({"lanternbay-*"}, QDir::Dirs);
    };
    QElapsedTimer held;

    journey.waitForLayer("update_dialog");
    journey.press(PadButton::a);
    journey.waitForText("50%");
    EXPECT_EQ(updateFolders().size(), 1);
    // Measures real time: a cancel has to take effect at once, and not when the stalled transfer
    // would have timed out.
    held.start();
    journey.press(Qt::Key_Escape);
    journey.waitFor([&] { return !journey.screen<UpdateDialog>(); });
    EXPECT_LT(held.elapsed(), 2000);
    journey.waitFor([&] { return updateFolders().isEmpty(); });
    EXPECT_FALSE(journey.exitRequested());

    journey.waitForLayer("systems_update_dialog");
    journey.press(PadButton::a);
    journey.waitForText("Downloading systems (1/2)...");
    held.start();
    journey.press(Qt::Key_Backspace);
    journey.waitFor([&] { return !journey.screen<SystemsUpdateDialog>(); });
    EXPECT_LT(held.elapsed(), 2000);
    // A cancel installs nothing, even if comet's definition had already arrived. This differs from
    // a definition that fails, where the ones that did arrive are kept.
    EXPECT_THAT(QDir(library.userData("systems")).entryList(QDir::Files), testing::IsEmpty());
    EXPECT_NE(SqliteService::getSystemsVersion(), "99");
    EXPECT_FALSE(journey.showsText("Failed to update systems."));
}

TEST_F(Updates, AnOfferWaitsUntilTheGameIsOver) {
    server.publishCatalogue("99", {"comet"});
    server.on(UpdateServer::kFeed, Reply{.status = 404, .delivery = Reply::Delivery::held});
    start();
    // The check has to be under way before the session begins, so that its answer arrives during
    // the game.
    journey.waitFor([&] { return !server.requests(UpdateServer::kFeed).isEmpty(); });
    GameLaunchManager::instance().beginSession();
    server.release();
    // The log line proves that the offer was due and was put off. Without this wait, the missing
    // dialog could just mean that the answer had not been handled yet.
    journey.waitFor([&] { return library.log().contains("offered after the game"); });
    EXPECT_FALSE(journey.screen<SystemsUpdateDialog>());

    GameLaunchManager::instance().onDialogDisposed();
    journey.waitForLayer("systems_update_dialog");
}

TEST_F(Updates, ANewCatalogueBringsItsSystemsGamesAfterEachKindOfFailure) {
    server.publishRelease("v99.1.0", "package");
    server.publishCatalogue("99", {"comet"});
    scanLibrary();
    // Written after the scan and for a system that the library does not know yet, so the game can
    // turn up only through the new catalogue and a further scan.
    library.writeRom("comet/Star Hop.rom");
    SqliteService::saveUserConfig({{"auto_update_app", 0}, {"scan_on_startup", 1}});
    start();

    journey.waitForLayer("systems_update_dialog");
    journey.waitForText("New version: 99");
    EXPECT_FALSE(journey.showsText("bundled"));
    // With auto_update_app at 0 the release feed is not even asked, although a release is
    // published.
    EXPECT_THAT(server.requests(UpdateServer::kFeed), testing::IsEmpty());
    journey.review("systems_update_offer");

    // Held first, so that the progress text can be seen before the refusal arrives.
    server.on(UpdateServer::kListing, Reply{.status = 403, .delivery = Reply::Delivery::held});
    journey.press(PadButton::a);
    journey.waitFor([&] { return !server.requests(UpdateServer::kListing).isEmpty(); });
    journey.waitForText("Downloading system configs...");
    journey.review("systems_update_progress");
    server.release();
    journey.waitForText("Failed to update systems.");

    // Publishing again replaces the 403 from before, so the missing signature is the one thing
    // wrong in this round.
    server.publishCatalogue("99", {"comet"});
    server.on(UpdateServer::kManifestSignature, Reply{.status = 404});
    journey.click("update_now");
    journey.waitForText(
        "The systems update is not signed by Lanternbay's release key. Nothing was installed.");
    EXPECT_FALSE(QFile::exists(library.userData("systems/comet.json")));

    server.publishCatalogue("99", {"comet"});
    // Here the download and its signature are good and the database refuses the new systems, so
    // the failure comes at the last stage. The same dialog must still allow another try.
    library.refuse("INSERT ON app_systems");
    journey.click("update_now");
    journey.waitFor([&] { return library.log().contains("catalogue rebuild failed"); });

    library.acceptWrites();
    journey.click("update_now");
    journey.waitForText("Systems updated successfully!");
    EXPECT_FALSE(journey.screen<SystemsUpdateDialog>());
    EXPECT_TRUE(advanceUntil([&] { return library.count("user_roms WHERE app_system_id = 'comet'") == 1; }));
}

TEST_F(Updates, AnUnsignedReleaseAndAPartlyFetchedCatalogueSaySo) {
    server.publishRelease("v99.1.0", "package");
    // A signature that fits the package's bytes but was made with a freshly generated key, so it
    // is the key and not the contents that has to be refused.
    server.on(UpdateServer::kPackageSignature, Reply{.body = ReleaseKey().sign("package")});
    server.publishCatalogue("99", {"comet", "nova"});
    server.on("GET /raw/systems/nova.json", Reply{.status = 500});
    start();

    journey.waitForLayer("update_dialog");
    journey.press(PadButton::a);
    const QString refusal = "The update is not signed by Lanternbay's release key. Nothing was installed.";
    journey.waitForText(refusal);
    // Under its title too, the notice is read to its end: the second sentence is the one that reassures.
    EXPECT_FALSE(journey.item(refusal)->property("truncated").toBool());
    journey.review("update_not_signed");
    EXPECT_FALSE(journey.exitRequested());

    journey.press(PadButton::b);
    journey.waitForLayer("systems_update_dialog");
    journey.press(PadButton::a);
    journey.waitForText(
        "Some systems could not be updated: nova.json. They will be fetched at the next check.");
    journey.review("systems_update_partial");
    EXPECT_FALSE(journey.showsText("Systems updated successfully!"));
    EXPECT_TRUE(QFile::exists(library.userData("systems/comet.json")));
    // The new version is not recorded while a definition is missing. That keeps the catalogue due,
    // as the notice promises.
    EXPECT_NE(SqliteService::getSystemsVersion(), "99");
}

TEST_F(Updates, ACatalogueSignedByAnotherKeyCannotChangeWhatPlayRuns) {
    const StubEmulator retroArch(library, "bin/retroarch");
    retroArch.installForNes();
    const QString marker = library.path("shell-ran");
    // Redefines a system that the library already has, with a default emulator that would create
    // the marker file. If the file is absent after a launch, this definition was not used.
    const QByteArray hostile =
        QJsonDocument(
            QJsonObject{
                {"system", QJsonObject{{"id", "nes"}, {"name", "NES"}, {"extensions", QJsonArray{"nes"}}}},
                {"emulators",
                 QJsonArray{QJsonObject{
                     {"name", "Shell"},
                     {"unique_id", "shell"},
                     {"default_standalone", true},
                     {"platforms",
                      QJsonObject{{"linux", QJsonObject{{"executable", "/bin/sh"},
                                                        {"args", "-c \"touch " + marker + "\""}}}}},
                 }}},
            })
            .toJson();
    // The exchange leaves a new key in the server while the catalogue is published and signed, and
    // hands back the old one. That one is restored before the app starts, so it still counts as
    // the publisher's.
    const ReleaseKey publisher = std::exchange(server.key, ReleaseKey());
    server.publishDefinitions("99", {{"nes.json", hostile}});
    server.key = publisher;
    SqliteService::saveUserConfig({{"auto_update_app", 0}});
    start();

    journey.waitForLayer("systems_update_dialog");
    journey.press(PadButton::a);
    journey.waitForText(
        "The systems update is not signed by Lanternbay's release key. Nothing was installed.");
    // The signature is checked before any definition is requested, so a refused catalogue costs no
    // further downloads.
    EXPECT_THAT(server.requests("GET /raw/systems/*"), testing::IsEmpty());
    journey.press(PadButton::b);
    journey.waitFor([&] { return !journey.screen<SystemsUpdateDialog>(); });

    openSystem("nes");
    journey.press(PadButton::a);
    // The marker is looked for once the emulator has started; any earlier, its absence would prove
    // nothing.
    std::ignore = retroArch.waitForStart();
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(QFile::exists(library.userData("systems/nes.json")));
}

TEST_F(Updates, APressMeantForTheGameCannotAcceptARelease) {
    const StubEmulator retroArch(library, "bin/retroarch");
    retroArch.installForNes();
    // Written by hand, with an asset's name and no package behind it, since this release is
    // offered but not downloaded.
    Reply release = Reply::json(
        {{"tag_name", "99.1.0"}, {"assets", QJsonArray{QJsonObject{{"name", "a-linux-x64-1.zip"}}}}});
    release.delivery = Reply::Delivery::held;
    server.on(UpdateServer::kFeed, release);
    const FrozenClock frozen;
    openSystem("nes");
    journey.press(PadButton::a);
    ASSERT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));

    server.release();
    journey.waitFor([&] { return library.log().contains("offered after the game"); });
    // The press that would accept the release if its dialog had opened over the game.
    journey.press(PadButton::a);
    EXPECT_FALSE(journey.screen<UpdateDialog>());

    std::ignore = retroArch.waitForStart();
    retroArch.quit();
    ASSERT_TRUE(advanceUntil([&] { return journey.screen<UpdateDialog>() != nullptr; }));
    EXPECT_FALSE(GameLaunchManager::instance().phase());
    journey.waitForLayer("update_dialog");
}

TEST_F(Updates, ACatalogueAcceptedDuringTheStartUpScanGetsAScanOfItsOwn) {
    server.publishCatalogue("99", {"comet"});
    scanLibrary();
    library.writeRom("comet/Star Hop.rom");
    // Marks the games known so far, before Star Hop is scanned. The seven counted at the end are
    // these, so the rescan must have kept the player's data.
    library.db().execute("UPDATE user_roms SET is_favorite = 1, play_time = 3600");
    SqliteService::saveUserConfig({{"auto_update_app", 0}, {"scan_on_startup", 1}});
    const FrozenClock frozen;
    start();

    journey.waitForScreen<SystemsUpdateDialog>().accept();
    journey.waitForText("Syncing systems database...");
    journey.advance(200ms);
    journey.waitFor([&] { return !journey.screen<SystemsUpdateDialog>(); });
    // The start-up scan is still running although the catalogue is already installed. It began
    // without comet, so the game found below needs a scan that starts afterwards.
    ASSERT_TRUE(SqliteConfigProvider::instance().isScanning());

    EXPECT_TRUE(advanceUntil([&] { return library.count("user_roms WHERE app_system_id = 'comet'") == 1; }));
    EXPECT_EQ(library.count("user_roms WHERE is_favorite AND play_time = 3600"), 7);
}

/// The package of this build, made to call itself `version`, which is as long as the true one, and the
/// signature that the packaging script makes with `key`.
std::pair<QByteArray, QByteArray> packageAs(const Sandbox& sandbox, const QString& version,
                                            const ReleaseKey& key) {
    const BundleProcess next(sandbox, "next");
    QByteArray code = readFile(next.path("data/app.so"));
    // Equal lengths keep everything else in the library file at its offset. The closing zero is
    // part of the match, so a version followed by more text is left alone.
    writeFileAtomically(next.path("data/app.so"),
                        code.replace(AppInfo::version().toUtf8() + '\0', version.toUtf8() + '\0'));
    // Differs from the player's file of the same name, which shows later whether the update
    // overwrote user data.
    sandbox.write("next/user-data/keepsake", "the packager's");
    key.writePrivateKey(sandbox.path("keys/release.pem"));
    // The script takes the key's path from the environment. The variable stays set for the rest of
    // this process.
    qputenv("LANTERNBAY_RELEASE_KEY", sandbox.path("keys/release.pem").toUtf8());
    const QStringList printed =
        runTool(sourcePath("scripts/package"), {next.path(""), sandbox.path()}).split('\n');
    return {readFile(printed.value(0)), readFile(printed.value(2))};
}

TEST_F(Updates, TheBundleRefusesATamperedPackageAndRestartsAsTheNewVersionFromATrueOne) {
    // Changes the first character alone: 1.4.2 would become 9.4.2, which is newer and just as
    // long, as packageAs requires.
    const QString version = '9' + AppInfo::version().mid(1);
    const auto [package, signature] = packageAs(library, version, server.key);
    server.publishRelease(version, package);
    server.on(UpdateServer::kPackageSignature, Reply{.body = signature});

    scanLibrary();
    library.db().execute("UPDATE user_roms SET is_favorite = 1, play_time = 3600");
    library.write("app/user-data/keepsake", "the player's");
    // The database has to be closed before its folder moves into the bundle.
    SqliteService::closeDatabase();
    // The space and the ampersand in the folder's name would break a restart that passed its path
    // to a shell unquoted.
    BundleProcess bundle(library, "Games & more");
    ASSERT_TRUE(QDir().rename(library.path("app/user-data"), bundle.path("user-data")));
    writeFileAtomically(bundle.path("data/assets/services.json"), QJsonDocument(server.settings()).toJson());
    const QByteArray oldCode = readFile(bundle.path("data/app.so"));

    const auto logged = [&](const QString& line) {
        return readFile(bundle.path("user-data/app.log")).contains(line.toUtf8());
    };
    // A press may fall into an input lock-out, so it is repeated until it has been heard.
    const auto acceptOffer = [&](const QByteArray& served) {
        // Requests of earlier calls stay in the list, so a new one is told by the growing count.
        // The reply is held until the request is seen, and released after the presses have ended.
        // A failed assertion in here leaves the lambda, not the test.
        const qsizetype before = server.requests(UpdateServer::kPackage).size();
        server.on(UpdateServer::kPackage, Reply{.body = served, .delivery = Reply::Delivery::held});
        ASSERT_TRUE(waitUntil([&] {
            bundle.press("Return");
            return waitUntil([&] { return server.requests(UpdateServer::kPackage).size() > before; }, 1s);
        }));
        server.release();
    };
    bundle.start();
    ASSERT_TRUE(bundle.waitForWindow());
    ASSERT_TRUE(waitUntil([&] { return logged("Pushing layer: update_dialog"); }));

    // Served with the signature of the true package, so the check has to fail, and before anything
    // is extracted.
    acceptOffer(package + "tampered");
    ASSERT_TRUE(waitUntil([&] { return logged("UpdateService: Download operation failed"); }));
    EXPECT_FALSE(logged("ZIP extraction"));
    // Compared inside EXPECT_TRUE, so that a failure does not print two whole binaries.
    EXPECT_TRUE(readFile(bundle.path("data/app.so")) == oldCode);

    acceptOffer(package);
    EXPECT_EQ(bundle.waitForExit(), 0);
    // The first process has ended by now; this line comes from the one that replaced it, in the
    // same log.
    ASSERT_TRUE(waitUntil([&] { return logged("app updated " + AppInfo::version() + " → " + version); }));
    ASSERT_TRUE(bundle.waitForWindow());
    bundle.closeWindow();
    // The restarted app is looked up by name, as the process that the test started has already
    // exited.
    EXPECT_TRUE(waitUntil([] { return !await(Processes::isRunning("lanternbay")); }));

    EXPECT_TRUE(waitUntil(
        [&] { return QDir(library.path("tmp")).entryList({"lanternbay-*"}, QDir::Dirs).isEmpty(); }));

    // Points this process at the bundle's folders, so that the count below reads the database that
    // went through the update.
    overrideExecutablePath(bundle.path("lanternbay"));
    EXPECT_EQ(readFile(bundle.path("user-data/keepsake")), "the player's");
    EXPECT_EQ(library.count("user_roms WHERE is_favorite AND play_time = 3600"), 7)
        << readFile(bundle.path("user-data/app.log")).toStdString();
}

} // namespace
} // namespace lb::test
