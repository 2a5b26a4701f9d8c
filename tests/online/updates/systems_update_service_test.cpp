#include "online/updates/systems_update_service.h"

#include "base/app_info.h"
#include "base/files.h"
#include "data/user_config.h"
#include "platform/assets.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/update_server.h"

#include <QElapsedTimer>

namespace lb::test {
namespace {

class SystemsUpdate : public testing::Test {
protected:
    SystemsUpdate() {
        library.startLog();
        SqliteService::updateSystemsVersion("2024.9");
    }

    QCoro::Task<bool> update(std::stop_token stop = {}) {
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
    const std::tuple<QString, QString, bool> starts[] = {{"", "2024.6", true},
                                                         {"2024.10", "2024.10", true},
                                                         {"2024.6.0", "2024.6.0", true},
                                                         {"2024.5", "2024.6", false}};
    for (const auto& [before, after, kept] : starts) {
        library.downloadDefinition("comet.json", "{}");
        SqliteService::updateSystemsVersion(before);

        SystemsUpdateService::initialize();

        EXPECT_EQ(SqliteService::getSystemsVersion(), after);
        EXPECT_EQ(!cachedNames().isEmpty(), kept) << before;
    }
    EXPECT_EQ(library.log().count("app updated  → " + AppInfo::version()), 1);
}

TEST_F(SystemsUpdate, OffersOnlyANewerCatalogueThatThisVersionMayTake) {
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
    EXPECT_EQ(server.requests().last().headers["cache-control"], "no-cache");
    EXPECT_TRUE(server.requests().last().query.contains("t"));
}

TEST_F(SystemsUpdate, TheShippedCatalogueCanBePublishedToThisVersion) {
    SqliteService::updateSystemsVersion("");
    server.on(UpdateServer::kManifest, Reply{.body = Assets::read("manifest.json")});
    EXPECT_TRUE(await(SystemsUpdateService::checkForUpdate()));
}

TEST_F(SystemsUpdate, StoresTheFilesThatArriveWholeAndKeepsTheOthers) {
    server.publishCatalogue(
        "2025", {"plain", "latin", "odd #?", "../escaped", "gone", "cut", "page", "other", "swapped"});
    const QByteArray accented = UpdateServer::definition("plain", "Comète");
    server.on("GET /raw/systems/plain.json", Reply{.body = accented});
    server.on("GET /raw/systems/latin.json",
              Reply{.body = QString::fromUtf8(UpdateServer::definition("latin", "Comète")).toLatin1(),
                    .headers = {{"Content-Type", "text/plain; charset=ISO-8859-1"}}});
    const std::pair<QString, Reply> failures[] = {
        {"gone", {.status = 404}},       {"cut", {.body = accented, .delivery = Reply::Delivery::cut}},
        {"page", {.body = "<html>"}},    {"other", {.body = "{}"}},
        {"swapped", {.body = accented}},
    };
    for (const auto& [id, reply] : failures) {
        server.on("GET /raw/systems/" + id + ".json", reply);
        library.downloadDefinition(id + ".json", "earlier");
    }

    EXPECT_TRUE(await(update()));

    EXPECT_EQ(cached("plain"), accented);
    EXPECT_EQ(cached("latin"), UpdateServer::definition("latin", "Comète"));
    EXPECT_EQ(cached("odd #?"), UpdateServer::definition("odd #?"));
    for (const auto& [id, reply] : failures)
        EXPECT_EQ(cached(id), "earlier") << id;
    EXPECT_FALSE(QFile::exists(library.userData("escaped.json")));
    EXPECT_EQ(statuses.size(), 8);
    EXPECT_EQ(statuses.last(), "Downloading systems (8/8)...");
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2025");
}

TEST_F(SystemsUpdate, ChangesNothingWhenNoFileArrivesOrTheDownloadStalls) {
    for (const char* refused : {UpdateServer::kListing, "GET /raw/systems/*"}) {
        server.publishCatalogue("2025", {"first", "second", "third"});
        server.on(refused, Reply{.status = 403});
        EXPECT_FALSE(await(update()));
    }

    server.publishCatalogue("2025", {"first", "slow", "last"});
    server.on("GET /raw/systems/slow.json", Reply{.delivery = Reply::Delivery::held});
    QCoro::Task<bool> stalled = update();
    ASSERT_TRUE(waitUntil([&] { return !server.requests("GET /raw/systems/slow.json").isEmpty(); }));
    Clock::advance(30s);
    EXPECT_FALSE(await(std::move(stalled)));

    EXPECT_THAT(cachedNames(), testing::IsEmpty());
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9");
}

TEST_F(SystemsUpdate, ADripEndsAtTheDeadlineAndAStopAtOnceAndBothStoreNothing) {
    HttpClient::setLimits(BodyKind::answer, {.largest = 1 << 20, .longest = 1s});
    server.publishCatalogue("2025", {"first", "slow", "last"});
    server.on("GET /raw/systems/slow.json", Reply{.body = UpdateServer::definition("slow"), .pace = 100ms});
    QElapsedTimer held;
    held.start();
    EXPECT_FALSE(await(update()));
    EXPECT_LT(held.elapsed(), 3000);

    server.on("GET /raw/systems/slow.json", Reply{.delivery = Reply::Delivery::held});
    std::stop_source stop;
    QCoro::Task<bool> stopped = update(stop.get_token());
    ASSERT_TRUE(waitUntil([&] { return server.requests("GET /raw/systems/slow.json").size() == 2; }));
    stop.request_stop();
    EXPECT_FALSE(await(std::move(stopped)));
    EXPECT_THAT(server.requests("GET /raw/systems/last.json"), testing::IsEmpty());

    EXPECT_THAT(cachedNames(), testing::IsEmpty());
    EXPECT_EQ(SqliteService::getSystemsVersion(), "2024.9");
}

} // namespace
} // namespace lb::test
