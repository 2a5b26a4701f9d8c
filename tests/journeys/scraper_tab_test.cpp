/*
 * Plays a user's journeys through the scraper tab of the whole application, with a local server
 * answering in place of the real services. Key presses, pad presses and clicks go in through the
 * journey. The results are read back from the screen, the stored settings, the secrets, the log
 * and the requests the server recorded. What must already be true at launch, such as a stored
 * account or the store's address, is set before start().
 */
#include "data/game_lists.h"
#include "data/scraper_rows.h"
#include "library/sqlite_config_provider.h"
#include "platform/build_settings.h"
#include "support/journey/library_journey.h"
#include "support/scraper_server.h"

namespace lb::test {
namespace {

constexpr auto kForTheRun =
    "Without a keyring on this system, you stay signed in only until Lanternbay closes.";

class ScraperTab : public LibraryJourney {
protected:
    ScraperServer server;
};

TEST_F(ScraperTab, SignsInByKeyboardStaysSignedInAndSignsOut) {
    start();
    openTab("scraper");
    journey.waitForLayer("scraper_login");
    journey.review("scraper_login");
    journey.click("signInButton");
    journey.waitForText("Please complete all fields");

    // Two steps up from the button reach the user name. Return opens a field for typing, and
    // Return after the name leads on to the password.
    journey.press(Qt::Key_Up, 2);
    journey.press(Qt::Key_Return);
    journey.type(ScraperServer::kUser);
    journey.press(Qt::Key_Return);
    journey.type("s3cret");
    journey.press(Qt::Key_Return);
    journey.waitForText("Invalid username or password");
    journey.review("scraper_login_refused");

    // The name stays from the refused attempt and the new text joins the old, giving
    // "s3cret+&pass". Both + and & have a meaning of their own in a query string, so signing in
    // needs them encoded.
    journey.click("signInPassword");
    journey.type("+&pass");
    journey.press(Qt::Key_Return);
    journey.waitForText("4200 / 20000");

    // Changed while the old count is still on screen, so 4300 can come only from a fresh request
    // after the restart.
    server.user["requeststoday"] = "4300";
    journey.restart();
    openTab("scraper");
    journey.waitForText("4300 / 20000");
    journey.review("scraper_account");
    journey.press(PadButton::a, 2);
    journey.waitForLayer("confirm_dialog");
    journey.press(PadButton::a);
    journey.waitForLayer("scraper_login");
    EXPECT_TRUE(journey.secrets.secrets.isEmpty());
    EXPECT_FALSE(library.log().contains("s3cret"));
}

TEST_F(ScraperTab, WithoutAKeyringTheFormAndTheAccountSayThatTheSignInLastsForTheRun) {
    start();
    openTab("scraper");
    journey.waitForLayer("scraper_login");
    EXPECT_FALSE(journey.showsText(kForTheRun));

    restartWithoutKeyring("scraper");
    journey.waitForText(kForTheRun);
    journey.review("scraper_login_for_the_run");
    signInOnForm(ScraperServer::kUser, "s3cret+&pass");
    journey.waitForText("4200 / 20000");
    EXPECT_TRUE(journey.showsText(kForTheRun));
    journey.review("scraper_account_for_the_run");
}

TEST_F(ScraperTab, ChangesTheOptionsByPad) {
    ScraperServer::storeAccount();
    start();
    openTab("scraper");
    journey.waitForLayer("scraper_options");

    journey.press(PadButton::down);
    journey.press(PadButton::right);
    journey.press(PadButton::down, 2);
    journey.press(PadButton::a);
    EXPECT_EQ(SqliteService::getScraperPreferredLanguage(), "fr");
    journey.review("scraper_language");

    journey.press(PadButton::left);
    journey.press(PadButton::down);
    journey.press(PadButton::right);
    // With wor, us, eu, jp as the order, three steps down reach jp. A picks it up and three steps
    // up bring it to the front; the fourth finds it already there.
    journey.press(PadButton::down, 3);
    journey.press(PadButton::a);
    journey.press(PadButton::up, 4);
    journey.review("scraper_region");
    journey.press(PadButton::b);
    journey.waitForText("Region priority updated");
    EXPECT_THAT(SqliteService::getScraperSettings().regionPriority.first(4),
                testing::ElementsAre("jp", "wor", "us", "eu"));

    journey.press(PadButton::b);
    journey.press(PadButton::down);
    journey.press(PadButton::a, 2);
    journey.press(PadButton::down, 6);
    journey.press(PadButton::a);
    journey.review("scraper_media");
    EXPECT_FALSE(SqliteService::getScraperSettings().scrapeMetadata);
    EXPECT_THAT(SqliteService::getScraperSettings().mediaTypes,
                testing::ElementsAre("fanart", "ss", "wheel", "box2D"));

    // From here the database turns the update down, so the same press that saved before must now
    // report the failure.
    library.refuse("UPDATE ON user_screenscraper_config");
    journey.press(PadButton::a);
    journey.waitForText("Could not save media settings");
}

TEST_F(ScraperTab, SteamGamesAreLookedUpAtTheStartAndAfterAScan) {
    BuildSettings::set("steam_store_url", server.address());
    const auto wasAskedFor = [&](const QString& id) {
        return std::ranges::any_of(
            server.requests("GET /api/appdetails"),
            [&](const RecordedRequest& request) { return request.query["appids"] == id; });
    };
    // The file's content is the id the store is asked for: "440" here must turn up as appids=440.
    library.writeRom("steam/Kite.steam", "440");
    start();
    journey.waitFor([&] { return wasAskedFor("440"); });

    library.writeRom("steam/Reef.steam", "550");
    await(SqliteConfigProvider::instance().scanSystems());
    EXPECT_TRUE(advanceUntil([&] { return wasAskedFor("550"); }));
}

} // namespace
} // namespace lb::test
