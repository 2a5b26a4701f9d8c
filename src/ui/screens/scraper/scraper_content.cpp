/*
 * Shows the sign-in form or the scraper options, whichever fits the saved credentials, and looks
 * again whenever the service signals a change. The form gets its texts and its sign-in coroutine
 * from here. That coroutine only reports the outcome; swapping the screens is left to
 * followAccount().
 */
#include "ui/screens/scraper/scraper_content.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "i18n/translation.h"
#include "online/scraper/screen_scraper_service.h"
#include "platform/build_settings.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/screens/scraper/scraper_options_screen.h"
#include "ui/screens/sign_in/sign_in_screen.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

// Yields the error text to show, empty when there is none. The strings are taken by value, so the
// coroutine's own frame keeps them alive across the wait.
QCoro::Task<QString> signIn(QString username, QString password) {
    // Turns null if the toast is destroyed during the wait; nothing is translated or shown after
    // that.
    const QPointer toast(&AppNotification::instance());
    try {
        const bool accepted = co_await ScreenScraperService::instance().signIn(username, password);
        if (!toast)
            co_return QString();
        if (!accepted)
            co_return translate("invalid_credentials");
    } catch (const std::exception& cause) {
        LoggerService::e("ScreenScraper login failed: " + errorText(cause));
        co_return toast ? translate("login_error", {{"error", errorText(cause)}}) : QString();
    }
    AppNotification::showNotification(translate("login_successful"), ToastKind::success);
    co_return QString();
}

SignInScreen::Service signInService() {
    return {
        .layerName = "scraper_login",
        .texts = {.title = "screen_scraper_login",
                  .secret = "password",
                  .secretHint = "enter_password",
                  .action = "login",
                  .aboutTitle = "what_is_screen_scraper",
                  .about = "screen_scraper_description",
                  .features = {QStringList{"auto_awesome", "automatic_metadata_media"},
                               QStringList{"database", "massive_database"},
                               QStringList{"verified_user", "requires_free_account"}},
                  .beforeSite = "create_account_at",
                  .site = "screenscraper.fr",
                  .afterSite = "to_get_credentials"},
        .website = BuildSettings::address("scraper_site_url"),
        .signIn = signIn,
    };
}

} // namespace

void ScraperContent::onShow() {
    takeInput("scraper_content", AppNavigation::withTabSwitching());
    connect(&ScreenScraperService::instance(), &ScreenScraperService::changed, this,
            [this] { followAccount(); });
    followAccount();
}

QCoro::Task<> ScraperContent::followAccount() {
    // The answer may come after this screen has gone, so the guard is tested before any member is
    // read.
    const Guard shown = guard();
    const bool signedIn = co_await ScreenScraperService::instance().hasSavedCredentials();
    // The test of content matters for the first answer: "signed out" equals the initial
    // showsOptions, and without it the tab would stay blank.
    if (!shown || (content && signedIn == showsOptions))
        co_return;

    // Just after signing in, the account's figures are fresh.
    const bool figuresAreStale = signedIn && !content;
    showsOptions = signedIn;
    dropChild(content);
    if (signedIn)
        content = showChild<ScraperOptionsScreen>();
    else
        content = showChild<SignInScreen>(signInService());
    emit contentChanged();
    // Comes last, so that a change signalled by the refresh finds content and showsOptions already
    // in agreement and swaps nothing.
    if (figuresAreStale)
        ScreenScraperService::instance().refreshAccount();
}

} // namespace lb
