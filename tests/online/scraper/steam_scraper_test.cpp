/*
 * Runs SteamScraperService against the scripted server, which plays both the store and the image
 * host. A run takes the Steam games one after another, asks for details and pictures of those that
 * lack them, and shows the busy game in the shared progress state. The tests check that
 * overlapping runs and the user's own scrapes do not collide with it, and that a failed answer
 * leaves no row or file.
 */
#include "base/files.h"
#include "data/scraper_rows.h"
#include "online/scraper/steam_scraper_service.h"
#include "platform/build_settings.h"
#include "scraper_fixture.h"

#include <QJsonDocument>

namespace lb::test {
namespace {

constexpr auto kDetails = "GET /api/appdetails";

class SteamScraper : public ScraperFixture {
protected:
    SteamScraper() {
        // `steam` is already built when this body runs, so the service has to read both addresses
        // when it sends a request, not in its constructor.
        BuildSettings::set("steam_store_url", server.address());
        BuildSettings::set("steam_images_url", server.address("/apps"));
        library.addGame("steam", "Kite.steam", {{"title_id", "440"}});
        // This id is not a plain number and would alter the path of an image address. No details
        // may be asked for it, so the runs below count requests for Kite alone.
        library.addGame("steam", "Odd.steam", {{"title_id", "../440"}});
    }

    SteamScraperService steam;
};

TEST_F(SteamScraper, FetchesWhatIsMissingAndThenNothing) {
    server.on(kDetails, [&](const RecordedRequest& request) {
        // The values need tidying: `&amp;` becomes "&", the empty and "N/A" developers are
        // dropped, "1 Mar, 2023" turns into 2023-03-01, and the score of 85 out of 100 becomes 85
        // / 5 = 17.
        QJsonObject data =
            QJsonDocument::fromJson(R"({"name": "Kite &amp; Key", "developers": ["", "Sky", "N/A"],
            "genres": [{"id": "1", "description": "Action"}], "release_date": {"date": "1 Mar, 2023"},
            "metacritic": {"score": 85}})")
                .object();
        // Repeats the requested language, so the stored text shows which request filled which
        // column.
        data["short_description"] = "In " + request.query["l"];
        data["screenshots"] = QJsonArray{QJsonObject{{"path_full", server.address("/apps/440/shot.jpg")}}};
        return Reply::json({{request.query["appids"], QJsonObject{{"success", true}, {"data", data}}}});
    });
    server.on("GET /apps/440/*", Reply{.body = ScraperServer::picture("jpg")});
    // With this cover missing, the box art expected below has to come from another picture.
    server.on("GET /apps/440/library_600x900_2x.jpg", Reply{404});
    SqliteService::saveScraperPreferredLanguage("es");

    // The second call stands for the scan that ends during the run at start-up.
    QCoro::Task<> run = steam.scrapeSteamGames();
    await(steam.scrapeSteamGames());
    awaitPauses(std::move(run));

    const Row expected{{"real_name", "Kite & Key"},
                       {"description_en", "In english"},
                       {"description_es", "In spanish"},
                       {"developer", "Sky"},
                       {"genre", "Action"},
                       {"release_date", "2023-03-01"},
                       {"rating", 17.0}};
    for (const QString& column : expected.keys())
        EXPECT_EQ(textOf(storedMetadata()[column]), textOf(expected[column]));
    EXPECT_THAT(mediaFiles(), testing::ElementsAre("steam/box2d/Kite.jpg", "steam/fanarts/Kite.jpg",
                                                   "steam/screenshots/Kite.jpg", "steam/wheels/Kite.jpg"));
    // One request for English and one for Spanish; the overlapping call adds none.
    EXPECT_EQ(server.requests(kDetails).size(), 2);
    EXPECT_TRUE(library.log().contains("SteamScraper: Successfully synchronized 1 game entries."));
    EXPECT_TRUE(library.log().contains("SteamScraper: Local metadata and media library is up to date."));
}

TEST_F(SteamScraper, KeepsClearOfTheUsersOwnScrapes) {
    library.addGame("steam", "Reef.steam", {{"title_id", "550"}});
    library.addGame("steam", "Surf.steam", {{"title_id", "660"}});
    server.on(kDetails, Reply{.body = "null", .delivery = Reply::Delivery::held});
    server.on("GET /apps/*", Reply{.body = ScraperServer::picture("jpg")});
    QCoro::Task<> run = steam.scrapeSteamGames();
    ASSERT_TRUE(waitUntil([&] { return server.requests(kDetails).size() == 1; }));
    EXPECT_TRUE(scraping.progressOf("steam", "Kite.steam"));

    // While the run is busy with Kite, the user finishes scraping Reef and begins on Surf.
    const QString screenshot = library.userData("media/steam/screenshots/Reef.png");
    writeFileAtomically(screenshot, "chosen");
    SqliteService::saveScrapedMetadata("steam", "Reef.steam", {.title = "Chosen"});
    SqliteService::markFullyScraped("steam", "Reef.steam");
    // An entry with default progress makes Surf look busy, as a scrape by the user would.
    scraping.report("steam", "Surf.steam", {});
    server.on(kDetails, Reply{.body = "null"});
    server.release();
    awaitPauses(std::move(run));

    // Reef and Surf changed after the run had begun, so each game must be checked again when its
    // turn comes. The run may also clear only its own progress entry, leaving Surf's in place.
    EXPECT_EQ(server.requests(kDetails).size(), 1);
    EXPECT_EQ(readFile(screenshot), "chosen");
    EXPECT_TRUE(server.requests("GET /apps/660/*").isEmpty());
    EXPECT_FALSE(scraping.progressOf("steam", "Kite.steam"));
    EXPECT_TRUE(scraping.progressOf("steam", "Surf.steam"));
}

TEST_F(SteamScraper, AFailureIsLoggedAndStoresNothing) {
    const std::pair<Reply, QString> cases[] = {
        {{429, "null"}, "SteamScraper: Critical failure during batch operation"},
        {{200, "null"}, "no entry for 440"},
        {{200, R"({"440": {"success": false}})"}, "no entry for 440"},
    };
    // A web page under status 200 is not a picture, so it must not be stored as one.
    server.on("GET /apps/*", Reply{200, "<html>"});
    for (const auto& [reply, line] : cases) {
        server.on(kDetails, reply);
        const qsizetype logged = library.log().size();
        // Nothing was stored in the round before, so the game still counts as missing and is asked
        // for again.
        awaitPauses(steam.scrapeSteamGames());
        EXPECT_TRUE(library.log().sliced(logged).contains(line));
        EXPECT_TRUE(storedMetadata().isEmpty());
        EXPECT_TRUE(mediaFiles().isEmpty());
        EXPECT_TRUE(scraping.isIdle());
    }
}

} // namespace
} // namespace lb::test
