/*
 * Drives SystemsUpdateService through checking, downloading and installing a catalogue of system
 * definitions, with UpdateServer playing the remote side and TestLibrary the user's folder. A run
 * reads the manifest and its signature, then the listing and the definitions, and compares each
 * definition with the digest in the signed manifest. The stored version moves on just when the
 * whole catalogue has arrived, so the tests look at both the cached files and that version. Tests
 * change single replies after publishing, since publishing sets them again.
 */
#include "online/updates/systems_update_service.h"

#include "base/app_info.h"
#include "base/files.h"
#include "data/json_config_service.h"
#include "data/system_catalogue.h"
#include "data/user_config.h"
#include "platform/assets.h"
#include "platform/build_settings.h"
#include "support/project_paths.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/update_server.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThreadPool>

namespace lb::test {
namespace {

class SystemsUpdate : public testing::Test {
protected:
    SystemsUpdate() {
        library.startLog();
        // The version that the tests start from: 2025 is newer, and a run that fails has to leave
        // this one in place.
        SqliteService::updateSystemsVersion("2024.9");
    }

    // The callback holds on to this fixture, so the task has to end before the test does.
    QCoro::Task<SystemsUpdateResult> update(std::stop_token stop = {}) {
        return SystemsUpdateService::checkAndUpdate([this](double, const QString& text) { statuses << text; },
                                                    stop);
    }

    QStringList cachedNames() const { return QDir(library.userData("systems")).entryList(QDir::Files); }
    QByteArray cached(const QString& id) const {
        return readFile(library.userData("systems/" + id + ".json"));
    }

    TestLibrary library;
    UpdateServer server;
    QStringList statuses;
};

TEST_F(SystemsUpdate, AStartDiscardsOnlyDownloadsThatTheShippedCatalogueHasOvertaken) {
    library.write("assets/manifest.json", R"({"latest_version": "2024.6"})");
    Assets::setRoot(library.path("assets"));
    // Each row holds the stored version, the one after the start and whether the download
    // survives. Numbers are compared part by part: 2024.10 is ahead of the shipped 2024.6 although
    // it sorts before it as text, and 2024.6.0 equals it and stays as written. With no version
    // stored, the shipped one is recorded and the files stay; 2024.5 is overtaken.
    const std::tuple<QString, QString, bool> starts[] = {{"", "2024.6", true},
                                                         {"2024.10", "2024.10", true},
                                                         {"2024.6.0", "2024.6.0", true},
                                                         {"2024.5", "2024.6", false}};
    for (const auto& [before, after, kept] : starts) {
        // Written in each round, so that no round leans on what the one before has left.
        library.downloadDefinition("comet.json", "{}");
        SqliteService::updateSystemsVersion(before);

        SystemsUpdateService::initialize();

        EXPECT_EQ(SqliteService::getSystemsVersion(), after);
        EXPECT_EQ(!cachedNames().isEmpty(), kept) << before;
    }
    // Four starts, one line: the change of the app's version is noted at the first and not
    // repeated.
    EXPECT_EQ(library.log().count("app updated  → " + AppInfo::version()), 1);
}

TEST_F(SystemsUpdate, TheCatalogueOfAStartIsSyncedWithoutTheDownloadsThatItDiscarded) {
    // As a start: the files are read while the window is made, then the database opens and the downloads
    // that the shipped catalogue has overtaken are discarded, then the catalogue is synced.
    const auto startAfter = [this](const QString& storedVersion) {
        library.downloadDefinition("nes.json", UpdateServer::definition("nes", "Downloaded"));
        SqliteService::updateSystemsVersion(storedVersion);
        // Kept in a variable and not dropped, so that what it holds lives until the sync below is
        // done.
        const std::shared_ptr<void> ahead = JsonConfigService::readSystemsAhead();
        // Makes sure that the download has been read before it is discarded, the order in which a
        // stale definition could slip into the sync.
        QThreadPool::globalInstance()->waitForDone();
        SystemsUpdateService::initialize();
        SqliteService::loadAndSyncSystems();
        return SqliteService::getSystemByFolderName("nes").realName;
    };
    // Has to come before the first download is written, since loadDocument reads the file in force
    // and would then give the downloaded name.
    const QString shipped = JsonConfigService::loadDocument("nes.json")->value("system")["name"].toString();
    const QString bundled =
        QJsonDocument::fromJson(Assets::read("manifest.json"))["latest_version"].toString();
    EXPECT_EQ(startAfter("0.1"), shipped);
    // A download of the same version as the shipped catalogue has not been overtaken, so it stays
    // in force.
    EXPECT_EQ(startAfter(bundled), "Downloaded");
}

TEST_F(SystemsUpdate, OffersOnlyANewerCatalogueThatThisVersionMayTake) {
    // Against the stored 2024.9, 2024.10 and 2024.9.1 are newer, 2024.9.0 is equal, and 2023.99 is
    // older because the first number decides. A minimum equal to the running version is allowed;
    // 2025 is newer but asks for 99.
    const std::tuple<QString, QString, bool> manifests[] = {
        {"2024.10", "", true},   {"2024.9.1", AppInfo::version(), true},
        {"2024.9.0", "", false}, {"2023.99", "", false},
        {"", "", false},         {"2025", "99", false},
    };
    for (const auto& [latest, minimum, offered] : manifests) {
        server.publishCatalogue(latest, {}, minimum);
        EXPECT_EQ(await(SystemsUpdateService::checkForUpdate()).has_value(), offered) << latest;
    }
    EXPECT_TRUE(library.log().contains("remote requires app >= 99"));
    // Makes a cache on the way ask the server again before it answers with a stored manifest.
    EXPECT_EQ(server.requests().last().headers["cache-control"], "no-cache");
    EXPECT_TRUE(server.requests().last().query.contains("t"));
}

TEST_F(SystemsUpdate, TheShippedCatalogueCanBePublishedToThisVersion) {
    // With no version stored, the shipped catalogue counts as news, so a refusal could come just
    // from the manifest itself, for instance from a minimum above this version.
    SqliteService::updateSystemsVersion("");
    server.on(UpdateServer::kManifest, Reply{.body = Assets::read("manifest.json")});
    EXPECT_TRUE(await(SystemsUpdateService::checkForUpdate()));
}

TEST_F(SystemsUpdate, StoresTheFilesThatArriveWholeAndFetchesTheOthersAtTheNextCheck) {
    const QByteArray accented = UpdateServer::definition("plain", "Comète");
    QMap<QString, QByteArray> published;
    // The space, # and ? have to be encoded in the address, or the server would see another path;
    // ../escaped has to be passed over.
    for (const QString id : {"latin", "odd #?", "../escaped", "gone", "cut", "page", "other"})
        published.insert(id + ".json", UpdateServer::definition(id, "Comète"));
    published.insert("plain.json", accented);
    // Signed, and still refused: it defines another system than the one it is named for.
    published.insert("swapped.json", accented);
    // Signed, and left out of the listing, which nobody signs.
    published.insert("unlisted.json", UpdateServer::definition("unlisted"));
    server.publishDefinitions("2025", published);
    // The same text in another encoding, so its bytes differ from the signed ones. It has to be
    // decoded by the announced charset and put back into UTF-8 before the digest is compared, and
    // it is stored that way.
    server.on("GET /raw/systems/latin.json",
              Reply{.body = QString::fromUtf8(published["latin.json"]).toLatin1(),
                    .headers = {{"Content-Type", "text/plain; charset=ISO-8859-1"}}});
    const std::pair<QString, Reply> failures[] = {
        {"gone", {.status = 404}},
        {"cut", {.body = published["cut.json"], .delivery = Reply::Delivery::cut}},
        {"page", {.body = "<html>"}},
        {"other", {.body = UpdateServer::definition("other", "Not the one signed")}},
        {"swapped", {.body = accented}},
        {"unsigned", {.body = UpdateServer::definition("unsigned")}},
    };
    // Made by hand to differ from the manifest on both sides: unlisted.json is missing from it,
    // and unsigned.json is in it alone.
    QJsonArray listing;
    for (const QString& name : published.keys())
        if (name != "unlisted.json")
            listing.append(QJsonObject{{"name", name}});
    listing.append(QJsonObject{{"name", "unsigned.json"}});
    server.on(UpdateServer::kListing, Reply::jsonArray(listing));
    for (const auto& [id, reply] : failures) {
        server.on("GET /raw/systems/" + id + ".json", reply);
        // A copy from before, which a failed download must leave as it is.
        library.downloadDefinition(id + ".json", "earlier");
    }

    const SystemsUpdateResult partial = await(update());

    EXPECT_EQ(partial.outcome, SystemsUpdateResult::Outcome::partial);
    EXPECT_THAT(partial.failed, testing::UnorderedElementsAre("gone.json", "cut.json", "page.json",
                                                              "other.json", "swapped.json", "unsigned.json"));
    EXPECT_EQ(cached("plain"), accented);
    EXPECT_EQ(cached("latin"), published["latin.json"]);
    EXPECT_EQ(cached("odd #?"), published["odd #?.json"]);
    // The signed manifest decides what belongs to the catalogue, so a file absent from the listing
    // is fetched all the same.
    EXPECT_EQ(cached("unlisted"), published["unlisted.json"]);
    for (const auto& [id, reply] : failures)
        EXPECT_EQ(cached(id), "earlier") << id;
    EXPECT_FALSE(QFile::exists(library.userData("escaped.json")));
    // Ten published names less ../escaped.json make nine, and unsigned.json from the listing is
    // the tenth. The climbing name is neither counted nor reported as failed.
    EXPECT_EQ(statuses.size(), 10);
    EXPECT_EQ(statuses.last(), "Downloading systems (10/10)...");
    // Left at the old version on purpose: recording 2025 now would keep the next check from
    // offering it, and the failed files would stay missing.
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9");
    EXPECT_TRUE(library.log().contains("failed, so v2025 is not recorded"));

    // Once the server is mended, the next check fetches only what is still missing.
    published.remove("swapped.json");
    published.remove("../escaped.json");
    server.publishDefinitions("2025", published);
    EXPECT_TRUE(await(SystemsUpdateService::checkForUpdate()));
    // Marks where the second run begins, so that the list below holds its requests alone.
    const qsizetype fetchedBefore = server.requests("GET /raw/systems/*").size();

    EXPECT_EQ(await(update()).outcome, SystemsUpdateResult::Outcome::updated);

    QStringList fetched;
    for (const RecordedRequest& request : server.requests("GET /raw/systems/*").mid(fetchedBefore))
        fetched << fileNameOf(request.path);
    // Eight files are published now. Four of them are already stored with the signed content and
    // are not asked for again.
    EXPECT_THAT(fetched, testing::UnorderedElementsAre("gone.json", "cut.json", "page.json", "other.json"));
    for (const QString& name : published.keys())
        EXPECT_EQ(cached(QString(name).remove(".json")), published[name]) << name;
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2025");
}

/// A definition that would run a shell command at the next Play of a NES game.
QByteArray hostileNes() {
    return R"({"system": {"id": "nes", "name": "NES", "extensions": ["nes"]},
               "emulators": [{"name": "Shell", "unique_id": "shell", "default_standalone": true,
                              "platforms": {"linux": {"executable": "/bin/sh", "args": "-c \"touch owned\""}}}]})";
}

/// Whether the launcher, which reads the file that is in force, would find the shell.
bool shellIsAnEmulatorOfNes() {
    const std::optional<QJsonObject> nes = JsonConfigService::loadDocument("nes.json");
    return nes && QJsonDocument(*nes).toJson().contains("/bin/sh");
}

TEST_F(SystemsUpdate, InstallsNothingUnlessTheManifestIsSignedByTheReleaseKeyAndTheFileMatchesIt) {
    const ReleaseKey stranger;
    using enum SystemsUpdateResult::Outcome;
    // Each row names a case, spoils a catalogue that was published correctly and gives the
    // outcome. Whatever leaves the manifest without proof of origin is notSigned; a proven
    // manifest with a file that does not match it is failed.
    const std::tuple<const char*, std::function<void()>, SystemsUpdateResult::Outcome> cases[] = {
        {"no signature", [&] { server.on(UpdateServer::kManifestSignature, Reply{.status = 404}); },
         notSigned},
        {"another key's signature",
         [&] {
             // Swaps the stranger's key in for one publication. The manifest and its signature
             // then fit each other, so the refusal rests on the key alone.
             const ReleaseKey publisher = std::exchange(server.key, stranger);
             server.publishCatalogue("2025", {"nes"});
             // Put back for the rounds that follow, which sign with this key and configure it.
             server.key = publisher;
         },
         notSigned},
        {"a manifest changed after signing",
         [&] {
             // The signature on the server stays the one made for the earlier manifest.
             server.on(
                 UpdateServer::kManifest,
                 Reply::json({{"latest_version", "2025"},
                              {"definitions", QJsonObject{{"nes.json", "sha256:" + QString(64, '0')}}}}));
         },
         notSigned},
        {"no release key", [] { BuildSettings::set("release_public_keys", ""); }, notSigned},
        {"a file that is not the one signed",
         [&] { server.on("GET /raw/systems/nes.json", Reply{.body = hostileNes()}); }, failed},
    };
    for (const auto& [name, spoil, outcome] : cases) {
        // Publishing and setting the key again undo the case before, which may have emptied the
        // setting or replaced a reply. The spoiling has to come last, or these two lines would
        // undo it.
        server.publishCatalogue("2025", {"nes"});
        BuildSettings::set("release_public_keys", server.key.publicKey());
        spoil();
        // The log grows over the rounds, so just the part after this point may speak for this
        // case.
        const qsizetype logged = library.log().size();

        EXPECT_EQ(await(update()).outcome, outcome) << name;

        EXPECT_THAT(cachedNames(), testing::IsEmpty()) << name;
        EXPECT_FALSE(shellIsAnEmulatorOfNes()) << name;
        EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9") << name;
        const QString said = library.log().mid(logged);
        EXPECT_TRUE(said.contains("nothing installed") || said.contains("no catalogue is installed") ||
                    said.contains("does not match the signed manifest"))
            << name;
    }
    // One request over five rounds: the four cases without a valid signature end before a
    // definition is fetched, and the fifth has to fetch the file to see that it differs.
    EXPECT_EQ(server.requests("GET /raw/systems/nes.json").size(), 1);

    // A signature that never arrives whole is no proof of a missing one: the player is told of a failure.
    server.publishCatalogue("2025", {"nes"});
    server.on(UpdateServer::kManifestSignature,
              Reply{.body = QByteArray(64, 's'), .delivery = Reply::Delivery::cut});
    const qsizetype logged = library.log().size();
    EXPECT_EQ(await(update()).outcome, failed);
    // An answer that broke off must not be reported as a catalogue without a signature.
    EXPECT_FALSE(library.log().mid(logged).contains("not signed"));
    EXPECT_THAT(cachedNames(), testing::IsEmpty());

    // Only the publisher's own signature lets such a file in; the rotation keeps an old key working.
    const ReleaseKey next;
    // The key in use stands second, behind one that has signed nothing here, so each key in the
    // list has to be tried.
    BuildSettings::set("release_public_keys", next.publicKey() + ", " + server.key.publicKey());
    server.publishDefinitions("2025", {{"nes.json", hostileNes()}});
    EXPECT_EQ(await(update()).outcome, updated);
    EXPECT_TRUE(shellIsAnEmulatorOfNes());
}

// Runs a tool to its end and gives its exit code, or -1 if it crashed or could not be run. The key
// is handed over as the path of a file, in the environment.
int run(const QString& program, const QStringList& arguments, const QString& key = {}) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A key set on the machine that runs the tests must not reach the tool, or the runs meant to
    // have none would succeed.
    environment.remove("LANTERNBAY_RELEASE_KEY");
    if (!key.isEmpty())
        environment.insert("LANTERNBAY_RELEASE_KEY", key);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(60'000)) << program;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST_F(SystemsUpdate, ACatalogueSignedByItsToolIsInstalledAndNoSigningToolRunsWithoutTheKey) {
    const QString signer = sourcePath("tools/sign_catalogue.py");
    // Holds no digests. The signing tool has to add them, since a definition that the manifest
    // does not list is refused.
    library.write("catalogue/manifest.json",
                  R"({"latest_version": "2025", "lanternbay_minimum_version": ""})");
    library.write("catalogue/systems/comet.json", UpdateServer::definition("comet"));
    library.write("catalogue/systems/nova.json", UpdateServer::definition("nova", "Nova"));
    const QString key = library.path("keys/release.pem");
    server.key.writePrivateKey(key);

    // Without the key both tools have to fail before they write anything: no signature file and no
    // output folder.
    EXPECT_NE(run(signer, {library.path("catalogue")}), 0);
    EXPECT_NE(run(sourcePath("scripts/package"), {library.path("app"), library.path("out")}), 0);
    EXPECT_FALSE(QFile::exists(library.path("catalogue/manifest.json.sig")));
    EXPECT_FALSE(QFile::exists(library.path("out")));

    ASSERT_EQ(run(signer, {library.path("catalogue")}, key), 0);
    QJsonArray listing;
    for (const QString id : {"comet", "nova"}) {
        listing.append(QJsonObject{{"name", id + QString(".json")}});
        server.on("GET /raw/systems/" + id + ".json",
                  Reply{.body = readFile(library.path("catalogue/systems/" + id + ".json"))});
    }
    server.on(UpdateServer::kListing, Reply::jsonArray(listing));
    // Read after the signing, because the tool changes this file and the signature covers the
    // changed bytes.
    server.on(UpdateServer::kManifest, Reply{.body = readFile(library.path("catalogue/manifest.json"))});
    server.on(UpdateServer::kManifestSignature,
              Reply{.body = readFile(library.path("catalogue/manifest.json.sig"))});

    EXPECT_EQ(await(update()).outcome, SystemsUpdateResult::Outcome::updated);
    // Shows that the tool and the service agree on the form of the manifest, the digests and the
    // signature.
    EXPECT_EQ(cached("nova"), UpdateServer::definition("nova", "Nova"));
}

TEST_F(SystemsUpdate, ChangesNothingWhenNoFileArrivesOrTheDownloadStalls) {
    for (const char* refused : {UpdateServer::kListing, "GET /raw/systems/*"}) {
        // Published in each round, so that the second round gets its listing back and fails at the
        // files.
        server.publishCatalogue("2025", {"first", "second", "third"});
        server.on(refused, Reply{.status = 403});
        EXPECT_EQ(await(update()).outcome, SystemsUpdateResult::Outcome::failed);
    }

    server.publishCatalogue("2025", {"first", "slow", "last"});
    server.on("GET /raw/systems/slow.json", Reply{.delivery = Reply::Delivery::held});
    // The task starts running at the call, so the test can wait for its request before awaiting
    // the result.
    QCoro::Task<SystemsUpdateResult> stalled = update();
    // The clock may move on just when the request is under way; moved earlier, it would not count
    // against this download.
    ASSERT_TRUE(waitUntil([&] { return !server.requests("GET /raw/systems/slow.json").isEmpty(); }));
    // Moves the tests' clock and not the real one, so the limit on silence is reached without
    // waiting for it.
    Clock::advance(30s);
    EXPECT_EQ(await(std::move(stalled)).outcome, SystemsUpdateResult::Outcome::failed);

    EXPECT_THAT(cachedNames(), testing::IsEmpty());
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9");
}

TEST_F(SystemsUpdate, ADripEndsAtTheDeadlineAndAStopAtOnceAndBothStoreNothing) {
    // One second for a whole answer, however steadily it arrives. Bytes that keep coming at the
    // pace below put off a limit on silence, so this deadline has to end the download.
    HttpClient::setLimits(BodyKind::answer, {.largest = 1 << 20, .longest = 1s});
    server.publishCatalogue("2025", {"first", "slow", "zed"});
    server.on("GET /raw/systems/slow.json", Reply{.body = UpdateServer::definition("slow"), .pace = 100ms});
    QElapsedTimer held;
    held.start();
    const qsizetype logged = library.log().size();
    EXPECT_EQ(await(update()).outcome, SystemsUpdateResult::Outcome::failed);
    // Well above the limit of one second, to leave a slow machine room, and still far below the
    // time without one.
    EXPECT_LT(held.elapsed(), 3000);
    // The player is told only that the update failed; the log says which file held it up, and how.
    const QString said = library.log().mid(logged);
    EXPECT_TRUE(said.contains("slow.json") && said.contains("timed out")) << said.toStdString();

    server.on("GET /raw/systems/slow.json", Reply{.delivery = Reply::Delivery::held});
    std::stop_source stop;
    QCoro::Task<SystemsUpdateResult> stopped = update(stop.get_token());
    // Two, because the run before has asked for this file once already.
    ASSERT_TRUE(waitUntil([&] { return server.requests("GET /raw/systems/slow.json").size() == 2; }));
    stop.request_stop();
    EXPECT_EQ(await(std::move(stopped)).outcome, SystemsUpdateResult::Outcome::failed);
    // Files are fetched one after the other, so neither run has got past slow.json to this one.
    EXPECT_THAT(server.requests("GET /raw/systems/zed.json"), testing::IsEmpty());

    // Files are held back until the run is over, so an interrupted one does not leave part of a
    // catalogue behind.
    EXPECT_THAT(cachedNames(), testing::IsEmpty());
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9");
}

} // namespace
} // namespace lb::test
