/*
 * Scrapes games from the list and from the game's card against a scraper server run by the test.
 * Replies to the lookup can be held back, which leaves time to move the selection or press again
 * in mid-scrape. The tests then release the reply and check that progress, texts and pictures
 * reach the game that was asked for, and count the requests to see that none was sent twice.
 */
#include "i18n/translation.h"
#include "online/scraper/scraping_provider.h"
#include "support/journey/game_list_journey.h"
#include "support/scraper_server.h"

#include <QQuickWindow>

namespace lb::test {
namespace {

class GameScrape : public GameListJourney {
protected:
    /// The lookup goes on only after `server.release`.
    void holdLookups() {
        // The answer takes the game as it stands now, so changes to `server.game` belong before
        // this call.
        Reply reply = server.answer({{"jeu", server.game}});
        reply.delivery = Reply::Delivery::held;
        server.on(ScraperServer::kLookup, reply);
    }

    [[nodiscard]] qsizetype lookups() const { return server.requests(ScraperServer::kLookup).size(); }

    ScraperServer server;
};

TEST_F(GameScrape, FromTheListItStaysWithItsGameAndThatGamesSystem) {
    openSystem("all");
    journey.press(PadButton::back);
    journey.waitForText("Scraping failed: Log in to ScreenScraper first");

    ScraperServer::storeAccount();
    holdLookups();
    // Up from the first game wraps to the last, Zephyr, which is the one to be scraped.
    journey.press(PadButton::up);
    journey.press(PadButton::back, 2);
    journey.waitFor([&] { return lookups() == 1; });
    // Back to the first game before the answer comes, so a result given to the current selection
    // would land on the wrong one.
    journey.press(PadButton::down);
    server.release();

    journey.waitForText("Scraping completed");
    EXPECT_EQ(lookups(), 1);
    EXPECT_EQ(selectedTitle(), "Amber Quest");
    EXPECT_EQ(titles().last(), "Zephyr: Wind's End");
    // The list is "all", yet the picture must be filed under the game's own system, nes.
    EXPECT_EQ(page->games()->media().image(page->games()->games().last(), MediaType::kBox2d),
              library.userData("media/nes/box2d/Zephyr.png"));
}

TEST_F(GameScrape, TheCardShowsTheProgressOfItsOwnGameAndThenTheResult) {
    ScraperServer::storeAccount();
    holdLookups();
    openSystem("nes");
    journey.press(PadButton::up);
    journey.click("card_scrape");
    journey.click("card_scrape");
    journey.waitForText("Fetching metadata...");
    journey.waitFor([&] { return lookups() == 1; });
    // One more press while the scrape runs; the count at the end shows that it started no second
    // lookup.
    journey.press(PadButton::back);
    journey.review("card_scraping");

    // Another game's card must show its own state and not the running progress.
    journey.press(PadButton::down);
    journey.waitForText(translate("incomplete_metadata"));
    EXPECT_FALSE(journey.showsText(translate("login_to_scrape")));
    journey.press(PadButton::up);
    journey.waitForText("Fetching metadata...");

    server.release();
    journey.waitForText("Game scraped successfully");
    journey.waitForText("Ride the \"last\" wind.");
    journey.waitForText("Gale Works");
    journey.review("card_scraped");
    EXPECT_EQ(lookups(), 1);
}

TEST_F(GameScrape, TheCardReplacesMediaOnlyForAGameThatHasADescription) {
    openSystem("nes");
    // Without an account nothing starts, so the card shows no progress.
    int reports = 0;
    const QObject counter;
    QObject::connect(&ScrapingProvider::instance(), &ScrapingProvider::progressChanged, &counter,
                     [&] { ++reports; });
    journey.click("card_scrape");
    EXPECT_TRUE(page->preview()->isPaused());
    journey.waitForText("Please log in to ScreenScraper in the Scraping tab first.");
    EXPECT_EQ(reports, 0);

    ScraperServer::storeAccount();
    server.game.remove("noms");
    journey.click("card_scrape");
    journey.waitForText("Game scraped successfully");
    // The game had no description before this scrape, so its present screenshot stays and no other
    // is asked for.
    EXPECT_TRUE(server.requests("GET /media/ss*").isEmpty());

    // The new screenshot has the old one's path, and must be shown all the same.
    const auto showsNewScreenshot = [&] {
        const QImage shown = journey.window().grabWindow();
        return shown.pixelColor(shown.width() * 3 / 4, shown.height() * 2 / 5) == QColor(Qt::darkCyan);
    };
    journey.screenshot("card_before_rescrape");
    // Must fail before the second scrape, or the wait below would prove nothing.
    EXPECT_FALSE(showsNewScreenshot());
    // The first scrape has brought a description, so this one does replace the media.
    journey.click("card_scrape");
    journey.waitFor(showsNewScreenshot);

    server.on(ScraperServer::kLookup, Reply{404});
    journey.click("card_scrape");
    journey.waitForText("Game not found on ScreenScraper");
    // A failed lookup leaves the details from the last good scrape in place.
    journey.waitForText("Gale Works");
}

} // namespace
} // namespace lb::test
