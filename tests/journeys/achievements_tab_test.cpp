/*
 * Walks through the achievements tab as a user would, with pad, keys and clicks, while a test
 * server supplies the answers. It covers signing in and out, a system without a keyring, outages,
 * partly empty replies and the fit of the texts. After an action the tests wait for a text or
 * layer to appear, since replies arrive later.
 */
#include "i18n/localization_service.h"
#include "library/sqlite_config_provider.h"
#include "online/achievements/retro_achievements_provider.h"
#include "platform/build_settings.h"
#include "support/achievements_server.h"
#include "support/journey/library_journey.h"
#include "ui/screens/achievements/ra_dashboard.h"

namespace lb::test {
namespace {

constexpr auto kForTheRun =
    "Without a keyring on this system, you stay signed in only until Lanternbay closes.";

class AchievementsTab : public LibraryJourney {
protected:
    // Whatever the program should find when it starts, such as a stored account or a prepared
    // reply, has to be set up before this call.
    void startOnTab() {
        start();
        openTab("achievements");
    }

    AchievementsServer server;
};

} // namespace

TEST_F(AchievementsTab, ConnectsStaysConnectedAndDisconnects) {
    BuildSettings::set("achievements_site_url", "https://example.org");
    startOnTab();
    journey.waitForLayer("achievements_login");
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    EXPECT_EQ(journey.urlOpener.opened, QList{QUrl("https://example.org")});

    journey.press(PadButton::down);
    journey.press(PadButton::a);
    journey.type("Mira");
    journey.press(Qt::Key_Return);
    // This is just the first half of the key, so the server turns the sign-in down and the form
    // stays open for a second attempt.
    journey.type("k3y+");
    journey.press(Qt::Key_Return);
    journey.waitForText("Invalid username or web API key");
    journey.review("achievements_login");

    journey.click("signInPassword");
    // Added to what the field already holds, which completes the key. Its plus sign and trailing
    // space would be changed by careless URL encoding or trimming.
    journey.type("Secret ");
    journey.press(Qt::Key_Return);
    journey.waitForText("Connected to RetroAchievements");
    journey.waitForText("One more try.");

    // No form is filled in after this, so the dashboard can appear only if the sign-in was stored.
    journey.restart();
    openTab("achievements");
    for (const char* text : {"18450", "Sunken Vault", "Achievement: Untouchable", "Awarded on 2025-06-21"})
        journey.waitForText(text);
    auto& dashboard = journey.waitForScreen<RADashboard>();
    EXPECT_EQ(dashboard.awardsModel()->index(0, 0).data(Qt::UserRole + 1), "Brass Comet");

    journey.press(PadButton::down, 9);
    EXPECT_EQ(dashboard.property("row"), 6);
    // Right moves to another row instead of carrying the 6 over.
    journey.press(Qt::Key_Right);
    EXPECT_EQ(dashboard.property("row"), 1);
    journey.review("achievements_dashboard");

    journey.press(PadButton::up, 2);
    journey.press(PadButton::a);
    journey.waitForText("Refreshed");

    journey.press(PadButton::right);
    journey.press(PadButton::a);
    journey.waitForLayer("confirm_dialog");
    journey.press(PadButton::a);
    journey.waitForText("Disconnected from RetroAchievements");
    journey.waitForLayer("achievements_login");
    // Disconnecting must empty the secret store. The log check looks for the half of the key
    // shared by the failed and the successful attempt, so neither may have been written down.
    EXPECT_TRUE(journey.secrets.secrets.isEmpty());
    EXPECT_FALSE(library.log().contains("k3y"));
}

TEST_F(AchievementsTab, WithoutAKeyringTheFormAndTheDashboardSayThatTheSignInLastsForTheRun) {
    startOnTab();
    journey.waitForLayer("achievements_login");
    // With a keyring the notice must be absent, which shows that its later appearance depends on
    // the keyring.
    EXPECT_FALSE(journey.showsText(kForTheRun));

    restartWithoutKeyring("achievements");
    journey.waitForText(kForTheRun);
    journey.review("achievements_login_for_the_run");
    signInOnForm("Mira", "k3y+Secret ");
    journey.waitForText("Sunken Vault");
    EXPECT_TRUE(journey.showsText(kForTheRun));
    journey.review("achievements_dashboard_for_the_run");
}

TEST_F(AchievementsTab, StartsWithoutWaitingAndRecoversFromAnOutage) {
    server.storeAccount();
    // The server holds its replies back, so "Loading..." stays on screen long enough to be seen.
    // The wait for a first request ensures that release has something to let go.
    server.on("GET /API/*", Reply{.status = 503, .delivery = Reply::Delivery::held});
    startOnTab();
    journey.waitForText("Loading...");
    journey.waitFor([&] { return !server.requests().isEmpty(); });
    server.release();
    journey.waitForText("Could not reach RetroAchievements");
    journey.review("achievements_unreachable");

    server.answerNormally();
    // One section fails and two get empty objects. Each must show its own message instead of the
    // whole dashboard counting as unreachable.
    server.on(server.route("GetAchievementOfTheWeek"), Reply{.status = 429});
    server.on(server.route("GetUserAwards"), Reply{.body = "{}"});
    server.on(server.route("GetUserSummary"), Reply{.body = "{}"});
    journey.press(Qt::Key_Return);
    for (const char* text :
         {"Could not load the Achievement of the Week", "No awards yet", "No recent games"})
        journey.waitForText(text);
    journey.press(Qt::Key_Down);
    EXPECT_EQ(journey.screen<RADashboard>()->property("zone").toInt(), RADashboard::RefreshButton);
}

TEST_F(AchievementsTab, AWeekWithoutAnAchievementLeavesOutItsSection) {
    server.storeAccount();
    startOnTab();
    journey.waitForText("Harbour Lights");

    // A successful reply without an achievement is not a failure: the section disappears, and no
    // error may take its place.
    server.on(server.route("GetAchievementOfTheWeek"),
              Reply{.body = R"({"Achievement":{"ID":null},"StartAt":null})"});
    journey.press(Qt::Key_Return);
    journey.waitForText("Refreshed");
    // Waited for rather than checked once, as the old section may still be visible when
    // "Refreshed" appears.
    journey.waitFor([&] { return !journey.showsText("Harbour Lights"); });
    for (const char* text : {"Achievement of the Week", "Could not reach RetroAchievements"})
        EXPECT_FALSE(journey.showsText(text)) << text;
    journey.waitForText("Brass Comet");
    for (const QString language : {"en", "de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        journey.review("achievements_without_weekly_" + language);
    }
}

TEST_F(AchievementsTab, TheSignInFitsInEveryLanguageAtEverySize) {
    startOnTab();
    journey.waitForLayer("achievements_login");
    for (const QSize size : {QSize(640, 480), QSize(1280, 720), QSize(1280, 800), QSize(1920, 1080)}) {
        journey.resize(size);
        for (const QString& language : LocalizationService::supportedLanguages()) {
            SqliteConfigProvider::instance().updateAppLanguage(language);
            // The language is changed while the form is open, so the layer has to be there again
            // before its texts are measured.
            journey.waitForLayer("achievements_login");
            EXPECT_EQ(journey.cutTexts(), "") << language << ' ' << size.width() << 'x' << size.height();
        }
    }
    // The window keeps the last size of the loop above, 1920 by 1080, for these two.
    for (const QString language : {"de", "ja"}) {
        SqliteConfigProvider::instance().updateAppLanguage(language);
        journey.review("achievements_login_" + language);
    }
}

} // namespace lb::test
