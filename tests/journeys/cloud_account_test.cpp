/*
 * Takes an account through its whole life against a local CloudServer: registering, signing in and
 * out, deleting saves, and buying, changing and cancelling a plan. The helpers of CloudAccount
 * bring the program to a known page and wait there, since answers arrive in their own time. Tests
 * change the account on the server directly, count requests by route to show what was or was not
 * asked, and hold a reply to act while it is pending. journey.advance() moves the timers on. The
 * order and labels of plans are checked at the end without a window.
 */
#include "data/game_rows.h"
#include "i18n/localization_service.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/lux_sync_provider.h"
#include "online/cloud/notification_service.h"
#include "platform/build_settings.h"
#include "support/cloud_server.h"
#include "support/journey/library_journey.h"
#include "ui/screens/cloud/auth_form.h"
#include "ui/screens/cloud/lux_sync_content.h"
#include "ui/screens/cloud/lux_sync_tab.h"
#include "ui/screens/cloud/plan_chooser.h"
#include "ui/screens/cloud/plan_notice.h"

namespace lb::test {
namespace {

constexpr auto kEmail = "ada@example.com";
// Holds every letter that moves the selection or switches tabs.
constexpr auto kPassword = "qwerty asd";
constexpr auto kForTheRun =
    "Without a keyring on this system, you stay signed in only until Lanternbay closes.";

class CloudAccount : public LibraryJourney {
protected:
    // Ends on the same layer whether signed in or not; what it shows, the form or the saves, is up
    // to the caller to wait for.
    void openLuxSync() {
        openTab("cloud");
        journey.waitForLayer("luxsync_provider_selector");
        journey.press(PadButton::a);
        journey.waitForLayer("lux_sync_content");
    }

    // The token is stored before the start, so the program signs in by itself without the form.
    // The returned account is the server's own, and changing it changes what the next answer says.
    CloudServer::Account& startSignedIn(const QString& plan) {
        auto& account = server.addAccount(kEmail, kPassword, plan);
        journey.secrets.write("auth_token", account.token());
        start();
        journey.waitFor([] { return AuthService::instance().isAuthenticated(); });
        return account;
    }

    void openOverview() {
        openLuxSync();
        journey.waitFor([] { return LuxSyncProvider::instance().hasLoadedOnlineFiles(); });
    }

    /// Types into one field after the other, with Enter after each.
    void fillIn(const QStringList& texts) {
        for (const QString& text : texts) {
            journey.type(text);
            journey.press(Qt::Key_Return);
        }
    }

    void openPlans() {
        // A notice or dialog may still lie on top, and Y would go to that instead.
        journey.waitForLayer("lux_sync_content");
        journey.press(PadButton::y);
        auto& chooser = journey.waitForScreen<PlanChooser>();
        // The chooser opens before its offers have arrived, and a press on an empty list would
        // choose nothing.
        journey.waitFor([&] { return chooser.offers()->rowCount() > 0; });
    }

    // Sends the signal itself, as a real window cannot be relied on to be minimised during a test.
    void setLifecycle(AppLifecycleState state) { emit WindowManager::instance().lifecycleChanged(state); }

    /// Comes back to the window, and waits until the plan has been checked.
    void resume() {
        // Counted before the signal, or a quick request would already be in the number and the
        // wait would never end. It ends when the request arrives, not when its answer has been
        // handled.
        const qsizetype before = count("GET /api/v1/quota");
        setLifecycle(AppLifecycleState::resumed);
        journey.waitFor([&] { return count("GET /api/v1/quota") > before; });
    }

    qsizetype count(const QString& route) { return server.requests(route).size(); }
    int selectedSave() { return journey.waitForScreen<LuxSyncContent>().property("selectedIndex").toInt(); }

    CloudServer server;
};

TEST_F(CloudAccount, OnlyTheFirstProviderOpensAndWithoutAnAddressSignInFails) {
    // Reads the settings afresh, which leaves no server address and lets the sign-in end in a
    // network error.
    BuildSettings::reload();
    start();
    openTab("cloud");
    journey.review("cloud_providers");
    journey.press(PadButton::left);
    journey.press(PadButton::a);
    // Left from the first provider wraps to the last of three, and A there opens no form.
    EXPECT_EQ(journey.waitForScreen<LuxSyncTab>().property("selectedIndex"), 2);
    EXPECT_FALSE(journey.screen<AuthForm>());

    journey.click("LuxSync");
    journey.waitForLayer("lux_sync_content");
    fillIn({kEmail, kPassword});
    journey.waitForText("Network error");
    journey.review("cloud_no_address");

    journey.press(PadButton::rb);
    journey.press(Qt::Key_Q);
    // Coming back to the tab starts at the choice of provider again, not in the form that was
    // left.
    journey.waitForLayer("luxsync_provider_selector");
}

TEST_F(CloudAccount, WithoutAKeyringTheFormAndTheAccountSayThatTheSignInLastsForTheRun) {
    server.addAccount(kEmail, kPassword, "mega");
    start();
    openLuxSync();
    // With a working keyring there is nothing to warn of; the same text must appear after the
    // restart without one.
    EXPECT_FALSE(journey.showsText(kForTheRun));

    restartWithoutKeyring("cloud");
    journey.waitForLayer("luxsync_provider_selector");
    journey.press(PadButton::a);
    journey.waitForText(kForTheRun);
    journey.review("cloud_sign_in_for_the_run");
    fillIn({kEmail, kPassword});
    journey.waitForText("MEGA QUOTA");
    EXPECT_TRUE(journey.showsText(kForTheRun));
    journey.review("cloud_account_for_the_run");
}

TEST_F(CloudAccount, RegistersWaitsForTheVerificationAndSignsInByItself) {
    BuildSettings::set("website_link", "https://example.org");
    start();
    openLuxSync();
    journey.review("cloud_sign_in");
    journey.click("example.org");
    EXPECT_EQ(journey.urlOpener.opened, QList{QUrl("https://example.org")});
    journey.press(PadButton::up, 2);
    journey.press(PadButton::a);

    // One fault per field: no name, an address without "@" and a password of seven characters. All
    // three are reported together.
    fillIn({"", "ada", "1234567"});
    for (const char* error : {"Please enter username", "Please enter a valid email", "must be at least 8"})
        journey.waitForText(error);
    journey.review("cloud_register");
    EXPECT_EQ(count("POST /register"), 0);

    fillIn({"Ada", "@example.com ", "8"});
    journey.waitForText("automatically detect");
    journey.review("cloud_verification");
    journey.advance(3s);
    journey.waitFor([&] { return count("POST /check-email-status") >= 1; });

    // Does what the link in the mail would do; the next poll has to notice it.
    server.account(kEmail)->verified = true;
    journey.advance(15s);
    journey.waitForText("Email verified successfully");
    journey.advance(2s);
    journey.waitForText("Hello, Ada!");
    journey.waitForText("No online saves found");
    journey.review("cloud_no_saves");
    // The rejected attempt sent nothing, so the corrected one is the sole registration.
    EXPECT_EQ(count("POST /register"), 1);
}

TEST_F(CloudAccount, AnUnverifiedSignInCanResendAndGoingBackStopsThePolling) {
    server.addAccount(kEmail, kPassword).verified = false;
    start();
    openLuxSync();
    fillIn({kEmail, kPassword});
    journey.waitForText("Email not verified.");
    journey.press(PadButton::a);
    journey.waitForText("automatically detect");
    journey.click("Back to Login");
    // Taken after the page was left. A minute later the number must be the same, which is checked
    // at the end.
    const qsizetype polls = count("POST /check-email-status");
    journey.advance(60s);

    // Enter submits once, however often it is pressed.
    server.on("POST /login", Reply{.status = 401, .delivery = Reply::Delivery::held});
    journey.press(Qt::Key_Tab);
    journey.press(Qt::Key_Return, 3);
    // The sign-in of the unverified account was the first request, so the three presses may add
    // one, making two.
    journey.waitFor([&] { return count("POST /login") >= 2; });
    server.release();
    journey.waitForText("Login failed");
    EXPECT_EQ(count("POST /login"), 2);
    EXPECT_EQ(count("POST /check-email-status"), polls);
}

TEST_F(CloudAccount, ResetsThePasswordSignsInAndSignsOut) {
    auto& account = server.addAccount(kEmail, "forgotten");
    server.putFile(account, "nes/saves/Amber Quest.srm", "save");
    start();
    openLuxSync();
    journey.press(Qt::Key_Up);
    journey.press(Qt::Key_Return);
    fillIn({""});
    journey.waitForText("Please enter email");
    journey.review("cloud_forgot");
    fillIn({kEmail});
    journey.waitForText("New Password");
    journey.review("cloud_reset");
    fillIn({account.resetToken(), kPassword});
    // The message comes after a delay, so the clock is moved on in small steps until it shows.
    journey.waitFor([&] {
        journey.advance(500ms);
        return journey.showsText("Please login with your new password");
    });

    // The address is still in its field from the reset, so nothing is typed there.
    fillIn({"", kPassword});
    journey.waitForText("Amber Quest.srm");

    journey.click("cloudLogout");
    journey.waitForScreen<AuthForm>();
    EXPECT_TRUE(LuxSyncProvider::instance().onlineFiles().isEmpty());
    EXPECT_FALSE(LuxSyncProvider::instance().quota());

    // The next account inherits neither the saves nor the plan last seen.
    server.addAccount("bob@example.com", kPassword, "mega");
    fillIn({"bob@example.com", kPassword});
    journey.waitForText("MEGA QUOTA");
    journey.waitForText("No online saves found");
    // A check of the plan would open a notice if Bob's plan were compared with the one last seen
    // for the account before. The two seconds below give such a notice time to appear.
    resume();
    journey.click("refreshSaves");
    journey.waitForText("Cloud storage refreshed");
    journey.advance(2s);
    EXPECT_FALSE(journey.screen<PlanNotice>());
}

TEST_F(CloudAccount, DeletesASaveAndSwitchesOffOnlyItsOwnGame) {
    writeGame("nes", "Twin.zip");
    writeGame("snes", "Twin.zip");
    auto& account = startSignedIn("mini");
    // Twelve saves of 1536 bytes are 18432 of 20000, or 92.2%; after one is deleted, 16896 are
    // left, or 84.5%.
    account.quotaBytes = 20000;
    for (const QString system : {"nes", "snes"})
        SqliteService::updateRomCloudSyncEnabled(system, "Twin.zip", true);
    for (int i = 0; i < 11; ++i)
        server.putFile(account, QString("nes/saves/Amber Quest %1.srm").arg(i), QByteArray(1536, 'x'));
    server.putFile(account, "snes/saves/Twin.srm", QByteArray(1536, 'x'), "Twin.zip").createdAt =
        QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    openOverview();
    journey.waitForText("92.2%");
    journey.review("cloud_overview");

    // Up from the first save wraps to the last, number 11, which is the one of the SNES game.
    journey.press(PadButton::up);
    journey.press(PadButton::a);
    journey.waitForLayer("delete_cloud_save_dialog");
    journey.waitForText("1.5 KB • 2024-03-05");
    journey.click("alsoDisable");
    journey.review("cloud_delete");
    // The check of the plan runs behind the open dialog, which must stay and keep the keys: Down
    // must not move the selection among the saves.
    resume();
    journey.press(PadButton::down);
    journey.press(PadButton::b);
    EXPECT_EQ(selectedSave(), 11);
    // The box was ticked, but the dialog was cancelled, so syncing stays on.
    EXPECT_TRUE(SqliteService::isRomCloudSyncEnabled("snes", "Twin.zip"));

    server.on("DELETE /api/v1/files", Reply{.status = 500});
    journey.press(PadButton::a);
    journey.click("confirm");
    journey.waitForText("Failed to delete save file");
    server.serveNormally();

    journey.advance(500ms);
    journey.click("deleteSave11");
    journey.waitForLayer("delete_cloud_save_dialog");
    // The dialog opens with the box empty again, whatever was ticked in the earlier one.
    journey.click("alsoDisable");
    journey.press(PadButton::a);
    journey.waitForText("Save file deleted successfully");
    EXPECT_FALSE(account.file("snes/saves/Twin.srm"));
    // The deleted save was the last, so the selection moves to the new last one.
    EXPECT_EQ(selectedSave(), 10);
    EXPECT_TRUE(journey.showsText("84.5%"));
    EXPECT_FALSE(SqliteService::isRomCloudSyncEnabled("snes", "Twin.zip"));
    // Both games have the same file name, so switching off by name alone would have caught this
    // one too.
    EXPECT_TRUE(SqliteService::isRomCloudSyncEnabled("nes", "Twin.zip"));
}

TEST_F(CloudAccount, LoadsOncePerSignInAndSaysWhenARefreshFails) {
    startSignedIn("free");
    openOverview();
    openTab("systems");
    openOverview();

    // Only the quota fails, yet the refresh as a whole counts as failed.
    server.on("GET /api/v1/quota", Reply{.status = 500});
    journey.click("refreshSaves");
    journey.waitForText("Failed to refresh cloud storage");
    // One request from the first visit and one from the refresh: coming back to the page added
    // none.
    EXPECT_EQ(count("GET /api/v1/files"), 2);
    server.serveNormally();

    // The next one waits until 3 s after the start of the last, also when that one failed.
    journey.click("refreshSaves");
    EXPECT_FALSE(journey.waitForScreen<LuxSyncContent>().property("refreshing").toBool());
    journey.advance(3s);
    journey.click("refreshSaves");
    journey.waitForText("Cloud storage refreshed");
}

TEST_F(CloudAccount, BuysAPlanInTheBrowserAndIsWelcomedOnReturn) {
    auto& account = startSignedIn("free");
    openOverview();
    server.on("GET /plans", Reply{.status = 500});
    journey.click("Upgrade Your Plan");
    journey.waitForText("Failed to fetch plans");
    journey.review("cloud_plans_failed");
    server.serveNormally();
    journey.press(PadButton::a);
    journey.waitForText("monthly");

    journey.urlOpener.browserWorks = false;
    journey.click("choosePlan0");
    journey.waitForText("Error: http");
    journey.urlOpener.browserWorks = true;

    // An address that is not a web page must end in an error, even when it comes from the service.
    server.on("POST /create-checkout-session", Reply::json({{"url", "file:///bin/sh"}}));
    openPlans();
    journey.press(PadButton::a);
    journey.waitForText("Error: file:///bin/sh");
    server.serveNormally();

    openPlans();
    journey.press(PadButton::left, 2);
    journey.press(PadButton::a);
    journey.waitForLayer("lux_sync_content");
    // Three plans were chosen, but the opener lists just two addresses.
    EXPECT_EQ(journey.urlOpener.opened.size(), 2);
    ASSERT_EQ(account.planInCheckout, "mega");

    // Both the missed notification and the check report it.
    server.changePlan(account, "mega");
    resume();
    journey.waitForLayer("plan_notice");
    journey.waitFor([] { return NotificationService::instance().isConnected(); });
    // Gives a second report of the same change time to arrive; it must not open another notice.
    journey.advance(5s);
    journey.waitForText("MEGA</font>");
    journey.review("cloud_welcome");
    resume();
    // E would switch the tab and Y would open the plans, so neither may get past the notice. Space
    // closes it, and a second notice underneath would keep the saves from showing.
    journey.press(Qt::Key_E);
    journey.press(PadButton::y);
    journey.press(Qt::Key_Space);
    journey.waitForLayer("lux_sync_content");
    journey.waitForText("MEGA QUOTA");
}

TEST_F(CloudAccount, MinimisingClosesTheSocketAndTheCheckFindsASmallerPlan) {
    auto& account = startSignedIn("ultra");
    journey.waitFor([] { return NotificationService::instance().isConnected(); });
    setLifecycle(AppLifecycleState::hidden);
    // 1001 is the WebSocket code for an endpoint that is going away.
    journey.waitFor([&] { return server.closeCodes.contains(1001); });

    // Set on the account without a notification, so the check on return is the one way to learn of
    // it.
    account.plan = "micro";
    resume();
    journey.waitForText("Sorry to See You Go");
    journey.review("cloud_farewell");
    journey.press(PadButton::b);
    EXPECT_FALSE(journey.screen<PlanNotice>());
    journey.waitFor([] { return NotificationService::instance().isConnected(); });
}

TEST_F(CloudAccount, ChangesThePlanAtOnceAndCancelsIt) {
    auto& account = startSignedIn("mini");
    server.putFile(account, "nes/saves/Amber Quest.srm", "save");
    journey.waitFor([] { return NotificationService::instance().isConnected(); });
    openOverview();
    openPlans();
    journey.review("cloud_plans");
    // The first offer is the smaller plan, micro. A subscriber changes at once, with no checkout
    // in the browser.
    journey.press(PadButton::a);
    journey.waitForLayer("plan_notice");
    journey.press(Qt::Key_Escape);
    journey.waitForText("MICRO QUOTA");
    EXPECT_TRUE(journey.urlOpener.opened.isEmpty());

    openPlans();
    // Micro is now the user's own plan, and choosing that one asks whether to cancel it.
    journey.press(PadButton::a);
    journey.waitForLayer("cancel_subscription_dialog");
    journey.review("cloud_cancel");
    journey.press(PadButton::b);
    openPlans();
    // Checked after the plans have loaded again, when a request sent by mistake would have
    // arrived.
    EXPECT_EQ(count("POST /cancel-subscription"), 0);

    // A press while the answer is awaited must not reach the saves.
    server.on("POST /cancel-subscription", Reply{.status = 500, .delivery = Reply::Delivery::held});
    // The first press opens the question, the second confirms it and the third falls into the
    // wait.
    journey.press(PadButton::a, 3);
    journey.waitFor([&] { return count("POST /cancel-subscription") == 1; });
    server.release();
    journey.waitForText("Failed to cancel subscription");
    journey.review("cloud_cancel_failed");
    journey.press(PadButton::b);
    server.serveNormally();

    openPlans();
    journey.press(PadButton::a, 2);
    journey.waitForText("Your subscription has been cancelled.");
    journey.review("cloud_cancelled");
    journey.press(PadButton::a);
    openPlans();
    journey.waitForText("Subscription Ending");
    journey.review("cloud_plans_ending");
}

TEST(PlanOffers, AreOrderedAndLabelledForTheUsersPlan) {
    const Sandbox sandbox;
    const LocalizationService texts;
    QList<PlanInfo> plans;
    for (const char* key : {"ultra", "free", "micro", "gold", "mini"})
        plans << PlanInfo{.name = key};

    // "-" is a step down, "=" the user's plan and "+" a step up; the free plan is not offered.
    // "Mega_yearly" counts as mega, between mini and ultra. The unknown gold comes last, and is a
    // step up only from free. The unknown bronze is treated like free.
    const std::pair<const char*, const char*> cases[] = {
        {"Mega_yearly", "micro- mini- ultra+ gold-"},
        {"mini", "micro- mini= ultra+ gold-"},
        {"free", "micro+ mini+ ultra+ gold+"},
        {"bronze", "micro+ mini+ ultra+ gold+"},
    };
    for (const auto& [plan, expected] : cases) {
        QStringList labels;
        for (const PlanOffer& offer : planOffers(plans, User{.plan = plan}))
            labels << offer.key + (offer.current ? "=" : offer.upgrade ? "+" : "-");
        EXPECT_EQ(labels.join(' '), expected) << plan;
    }
}

} // namespace
} // namespace lb::test
