/*
 * Takes the application's own update from the release feed to an unpacked package, with
 * UpdateServer as the release host. checkForUpdates turns the feed into an UpdateInfo, and
 * downloadAndInstall fetches that package, compares its digest, checks its signature and just then
 * unpacks it. The later tests call UpdatePackage::unpack directly, to see which entries it takes
 * and how it holds to a limit on size. Failures are told apart by the outcome and by the lines
 * they add to the log.
 */
#include "online/updates/update_service.h"

#include "base/app_info.h"
#include "base/error.h"
#include "base/files.h"
#include "online/updates/update_package.h"
#include "platform/build_settings.h"
#include "support/archive_files.h"
#include "support/test_support.h"
#include "support/update_server.h"

#include <QElapsedTimer>
#include <QProcess>

namespace lb::test {
namespace {

class AppUpdate : public testing::Test {
protected:
    AppUpdate() { sandbox.startLog(); }

    // Also leaves the archive as package.zip in the sandbox, where the tests of unpacking read it.
    QByteArray archive(const QList<std::pair<QString, QByteArray>>& entries) {
        return readFile(writeArchive(sandbox.path("package.zip"), entries));
    }

    Sandbox sandbox;
    UpdateServer server;
};

TEST_F(AppUpdate, OffersOnlyAReleaseWhoseThreeNumbersAreHigher) {
    const QString running = AppInfo::version();
    // The v and the part after + are dropped, so a build number alone is no update, and neither is
    // a fourth number. A minor number of 100 beats the running one as a number. A tag with two
    // numbers or with a suffix such as -beta is not offered, however high it is.
    const std::pair<QString, QString> offers[] = {
        {"v99.1.0+17", "99.1.0"},
        {running.section('.', 0, 0) + ".100.0", running.section('.', 0, 0) + ".100.0"},
        {running + "+3", ""},
        {running + ".9", ""},
        {"v0.0.99", ""},
        {"v99.0", ""},
        {"v99.0.0-beta", ""},
    };
    for (const auto& [tag, offered] : offers) {
        server.publishRelease(tag, "package");
        // Without an offer the default UpdateInfo has an empty version, which the rows use to say
        // that nothing is offered.
        EXPECT_EQ(await(UpdateService::checkForUpdates()).value_or(UpdateInfo()).latestVersion, offered)
            << tag;
    }
    // Of the five tags refused, two cannot be compared and are logged; the others are merely not
    // newer.
    EXPECT_EQ(sandbox.log().count("UpdateService: Version comparison failure"), 2);
}

TEST_F(AppUpdate, TakesTheFirstPackageForItsSystem) {
    // The arm64 package stands first and has to be passed over; of the two for x64 the first wins.
    server.on(UpdateServer::kFeed, Reply{.body = R"({"tag_name": "99.0.0", "assets": [
        {"name": "a-windows-arm64-1.zip"}, {"name": "a-windows-x64-1.zip", "size": 13107200},
        {"name": "a-windows-x64-2.zip"}]})"});

    const auto update = await(UpdateService::checkForUpdates(OperatingSystem::Windows));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->assetName, "a-windows-x64-1.zip");
    // 13107200 bytes divided by 1048576 make 12.5, shown with two decimals.
    EXPECT_EQ(update->fileSizeMB(), "12.50");
    EXPECT_FALSE(await(UpdateService::checkForUpdates(OperatingSystem::Linux)));
    // A release without a package for this system is an ordinary answer and not worth a line in
    // the log.
    EXPECT_FALSE(sandbox.log().contains("UpdateService"));
}

TEST_F(AppUpdate, OffersNothingAfterABadAnswer) {
    // A refusal, a body that is not JSON, JSON that is not an object, and an object whose assets
    // are not a list.
    for (const Reply& reply : {Reply{.status = 403}, Reply{.body = "<html>"}, Reply{.body = "[]"},
                               Reply::json({{"tag_name", "99.0.0"}, {"assets", 1}})}) {
        server.on(UpdateServer::kFeed, reply);
        EXPECT_FALSE(await(UpdateService::checkForUpdates()));
    }
    EXPECT_TRUE(sandbox.log().contains("UpdateService: API failure (Status: 403)"));
    // Three of the four, since the refused request is reported by its status.
    EXPECT_EQ(sandbox.log().count("UpdateService: Unexpected error during update check"), 3);
}

// Stands outside the fixture, so that no UpdateServer sets a repository.
TEST(AppUpdateAsShipped, ChecksNothingWithoutARepositoryAndSaysSoCalmly) {
    Sandbox sandbox;
    sandbox.startLog();
    // Brings back the build's own settings, in case a test before this one has changed them in the
    // same process.
    BuildSettings::reload();
    EXPECT_FALSE(await(UpdateService::checkForUpdates()));
    EXPECT_TRUE(sandbox.log().contains("[I]\x1b[0m  UpdateService: No release repository is configured"));
    EXPECT_FALSE(sandbox.log().contains("[E]"));
}

TEST_F(AppUpdate, InstallsNothingFromAPackageThatCannotBeTrustedOrUsed) {
    using enum UpdateService::InstallOutcome;
    const QByteArray good = archive({{"lanternbay", "new"}});
    // Makes a step that replaces the package on the server. The reply is captured by value, since
    // the step runs long after this call has returned.
    const auto serve = [&](Reply reply) {
        return [this, reply](UpdateInfo&) { server.on(UpdateServer::kPackage, reply); };
    };
    // Captures copies as well: one of the keys passed in is a temporary, gone by the time the step
    // runs.
    const auto signWith = [&](const ReleaseKey& key, const QByteArray& signedPackage) {
        return [=, this](UpdateInfo&) {
            server.on(UpdateServer::kPackageSignature, Reply{.body = key.sign(signedPackage)});
        };
    };
    // For the rows in which the package itself is at fault and its digest and signature are in
    // order.
    const auto keep = [](UpdateInfo&) {};
    // Each row holds the published package, the step that spoils it, a line expected in the log
    // and the outcome. A signature that is absent, made by another key or for other bytes, or has
    // no key to be checked against, gives notSigned; a broken transfer or an unusable package
    // gives failed.
    const std::tuple<QByteArray, std::function<void(UpdateInfo&)>, const char*, UpdateService::InstallOutcome>
        cases[] = {
            {good, serve({.body = archive({{"lanternbay", "bad"}})}), "does not match its published digest",
             failed},
            {good, [](UpdateInfo& update) { update.digest.clear(); }, "no SHA-256 digest", failed},
            {good, serve({.status = 404}), "Download operation failed", failed},
            {good, serve({.body = good, .delivery = Reply::Delivery::cut}), "File download failed", failed},
            {"no archive", keep, "Linux installation failure", failed},
            {archive({{"not-lanternbay", "x"}}), keep, "lanternbay missing from update payload", failed},
            {good, [](UpdateInfo& update) { update.signatureUrl.clear(); }, "no signature beside its package",
             notSigned},
            {good, [this](UpdateInfo&) { server.on(UpdateServer::kPackageSignature, Reply{.status = 404}); },
             "no signature beside its package", notSigned},
            {good,
             [this](UpdateInfo&) {
                 // Cut off on the way, which does not prove that the release has no signature, so
                 // it counts as a failed download.
                 server.on(UpdateServer::kPackageSignature,
                           Reply{.body = QByteArray(64, 1), .delivery = Reply::Delivery::cut});
             },
             "File download failed", failed},
            {good, signWith(ReleaseKey(), good), "not signed by the release key", notSigned},
            {good, signWith(server.key, "another package"), "not signed by the release key", notSigned},
            {good, [](UpdateInfo&) { BuildSettings::set("release_public_keys", " , not-a-key"); },
             "No release key is set", notSigned},
        };
    for (const auto& [package, spoil, logLine, outcome] : cases) {
        server.publishRelease("99.0.0", package);
        // Set again in each round, because the last row replaces it with a list that holds no
        // usable key.
        BuildSettings::set("release_public_keys", server.key.publicKey());
        // Fetched before the spoiling, so the update still carries the digest of the package as
        // published, and a package swapped afterwards no longer fits it.
        UpdateInfo update = await(UpdateService::checkForUpdates()).value();
        spoil(update);
        const qsizetype logged = sandbox.log().size();

        EXPECT_EQ(await(UpdateService::downloadAndInstall(update, [](double) {})), outcome) << logLine;
        const QString said = sandbox.log().mid(logged);
        EXPECT_TRUE(said.contains(logLine)) << logLine;
        // Just the two rows with a bad package and the outcome failed may get as far as unpacking.
        // In the others the refusal has to come before the archive is opened.
        EXPECT_EQ(said.contains("ZIP extraction"), outcome == failed && package != good) << logLine;
        // Whatever the outcome, the work folder with the download is gone.
        EXPECT_TRUE(QDir(sandbox.path("tmp")).isEmpty()) << logLine;
    }
}

TEST_F(AppUpdate, AStopOrTheDeadlineEndsTheDownloadAndLeavesNothingBehind) {
    // One second for the whole package, which the slow delivery further down exceeds although its
    // bytes keep coming.
    HttpClient::setLimits(BodyKind::package, {.largest = 64 << 20, .longest = 1s});
    const QByteArray package = archive({{"lanternbay", QByteArray(1 << 10, 'x')}});
    server.publishRelease("99.0.0", package);
    const UpdateInfo update = await(UpdateService::checkForUpdates()).value();
    const auto workFolders = [&] {
        return QDir(sandbox.path("tmp")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    };

    server.on(UpdateServer::kPackage, Reply{.body = package, .delivery = Reply::Delivery::stalled});
    std::stop_source stop;
    QCoro::Task<UpdateService::InstallOutcome> stopped = UpdateService::downloadAndInstall(
        update, [](double) {}, stop.get_token());
    // Once the package is asked for, the work folder exists and the stop meets a download under
    // way.
    ASSERT_TRUE(waitUntil([&] { return !server.requests(UpdateServer::kPackage).isEmpty(); }));
    ASSERT_EQ(workFolders().size(), 1);
    // Private, since another user could otherwise swap what it holds.
    EXPECT_FALSE(workFolders()[0].permissions() & (QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));
    stop.request_stop();
    EXPECT_EQ(await(std::move(stopped)), UpdateService::InstallOutcome::failed);
    EXPECT_TRUE(QDir(sandbox.path("tmp")).isEmpty());
    // A stop was asked for, so it is not logged as a failed download although the outcome is the
    // same.
    EXPECT_FALSE(sandbox.log().contains("Download operation failed"));

    server.on(UpdateServer::kPackage, Reply{.body = package, .pace = 100ms});
    QElapsedTimer held;
    held.start();
    EXPECT_EQ(await(UpdateService::downloadAndInstall(update, [](double) {})),
              UpdateService::InstallOutcome::failed);
    // The limit is one second; the rest is room for a slow machine.
    EXPECT_LT(held.elapsed(), 3000);
    EXPECT_TRUE(sandbox.log().contains("Request timed out"));
    EXPECT_TRUE(QDir(sandbox.path("tmp")).isEmpty());
}

TEST_F(AppUpdate, ReportsProgressOnlyAgainstAnAnnouncedLength) {
    // Unpacking fails after the download, which the digest shows to be whole.
    const QByteArray package = archive({{"not-lanternbay", QByteArray(1 << 20, 'x')}});
    for (const Reply::Delivery delivery : {Reply::Delivery::whole, Reply::Delivery::unannounced}) {
        server.publishRelease("99.0.0", package);
        server.on(UpdateServer::kPackage, Reply{.body = package, .delivery = delivery});
        const UpdateInfo update = await(UpdateService::checkForUpdates()).value();
        // Both rounds log the same line, so each has to look at its own part.
        const qsizetype logged = sandbox.log().size();
        QList<double> fractions;

        EXPECT_EQ(await(UpdateService::downloadAndInstall(update, [&](double f) { fractions << f; })),
                  UpdateService::InstallOutcome::failed);
        EXPECT_TRUE(sandbox.log().mid(logged).contains("lanternbay missing from update payload"));
        if (delivery == Reply::Delivery::unannounced) {
            // Without an announced length there is no total to divide by, so no fraction is
            // reported at all.
            EXPECT_THAT(fractions, testing::IsEmpty());
        } else {
            ASSERT_THAT(fractions, testing::Not(testing::IsEmpty()));
            // The first report comes with the first bytes, and no later one may fall back.
            EXPECT_TRUE(std::ranges::is_sorted(fractions) && fractions.first() > 0);
            EXPECT_EQ(fractions.last(), 1);
        }
    }
}

TEST_F(AppUpdate, UnpacksOnlyInsideAFreshStagingFolder) {
    // Left by an earlier attempt. It has to be gone afterwards, or it would be taken for a part of
    // the new package.
    sandbox.write("staging/left over");
    // The first four entries would land outside the folder, by steps up with either separator, by
    // an absolute path or by a drive. The program's name appears twice, the deeper one first, so
    // the payload folder is chosen by depth and not by order. A backslash separates folders in the
    // last name too.
    archive({{"../climbed", "x"},
             {"top\\..\\..\\climbed", "x"},
             {sandbox.path("absolute"), "x"},
             {"C:/drive", "x"},
             {"top/tools/lanternbay.exe", "helper"},
             {"./top/lanternbay.exe", "program"},
             {"top/user-data/data.sqlite", "the packager's"},
             {"top\\data\\empty", ""}});

    const QString payload =
        UpdatePackage::unpack(sandbox.path("package.zip"), sandbox.path("staging"), OperatingSystem::Windows);

    EXPECT_EQ(payload, sandbox.path("staging/top"));
    EXPECT_TRUE(QFile::exists(payload + "/data/empty"));
    // The package must not bring user data, since copying it would overwrite the player's own.
    EXPECT_FALSE(QFile::exists(payload + "/user-data"));
    EXPECT_EQ(QDir(sandbox.path("staging")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"top"});
    // Both climbing entries would end up here, beside the staging folder: one step up from
    // staging, or two up from staging/top.
    EXPECT_FALSE(QFile::exists(sandbox.path("climbed")) || QFile::exists(sandbox.path("absolute")));
}

TEST_F(AppUpdate, UnpacksNothingWhenThePackageClaimsMoreThanTheCap) {
    // Each is 614400 bytes, so one fits under a cap of 1048576 and two, with 1228800, do not; both
    // fit under 2097152. Zeros pack to very little, so the size of the archive gives no warning.
    const QByteArray zeros(600 << 10, '\0');
    archive({{"top/lanternbay", "program"}, {"top/a", zeros}, {"top/b", zeros}});
    const QString staging = sandbox.path("staging");

    EXPECT_THAT(
        [&] {
            std::ignore =
                UpdatePackage::unpack(sandbox.path("package.zip"), staging, OperatingSystem::Linux, 1 << 20);
        },
        testing::ThrowsMessage<Error>(testing::HasSubstr("more than 1.0 MB")));
    // The sizes in the headers are added up first, so nothing has been written when the package is
    // refused.
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_EQ(UpdatePackage::unpack(sandbox.path("package.zip"), staging, OperatingSystem::Linux, 2 << 20),
              staging + "/top");

    // The same package, with the last file claiming a single byte in both of its headers.
    QByteArray lying = readFile(sandbox.path("package.zip"));
    // The unpacked size takes four bytes, lowest first, at byte 22 of an entry's local header and
    // at byte 24 of its central one. The last header of each kind belongs to top/b. The package
    // now claims 7 + 614400 + 1 bytes, which passes a check of the claims, so the limit has to
    // hold again while the bytes are written.
    for (const auto& [signature, at] : {std::pair("PK\x03\x04", 22), std::pair("PK\x01\x02", 24)})
        lying.replace(lying.lastIndexOf(signature) + at, 4, QByteArray("\x01\x00\x00\x00", 4));
    sandbox.write("lying.zip", lying);
    EXPECT_THAT(
        [&] {
            std::ignore =
                UpdatePackage::unpack(sandbox.path("lying.zip"), staging, OperatingSystem::Linux, 1 << 20);
        },
        testing::ThrowsMessage<Error>(testing::HasSubstr("unpacks to more than")));
    // The unpacking above that succeeded had left this file, so its absence also shows that the
    // folder was emptied first.
    EXPECT_FALSE(QFileInfo::exists(staging + "/top/b"));
}

TEST_F(AppUpdate, SkipsLinksAndMakesTheProgramExecutable) {
    sandbox.write("lanternbay", "program");
    ASSERT_TRUE(QFile::link("/etc", sandbox.path("link")));
    // Made with cmake because writeArchive takes names and contents, with no way to give a link.
    // The names are relative, so this relies on the sandbox being the working directory.
    ASSERT_EQ(
        QProcess::execute("cmake", {"-E", "tar", "cf", "package.zip", "--format=zip", "link", "lanternbay"}),
        0);

    const QString payload =
        UpdatePackage::unpack(sandbox.path("package.zip"), sandbox.path("staging"), OperatingSystem::Linux);

    // If the link were unpacked, a later entry or the copy to the installation could go through it
    // to a folder outside.
    EXPECT_FALSE(QFileInfo::exists(payload + "/link"));
    // The restart after an update runs this file directly, which needs the owner's right to
    // execute it.
    EXPECT_TRUE(QFile::permissions(payload + "/lanternbay") & QFile::ExeOwner);
}

} // namespace
} // namespace lb::test
