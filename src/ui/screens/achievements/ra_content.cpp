/*
 * Shows either the sign-in form or the dashboard, by the status of the RetroAchievements provider.
 * `onShow` subscribes to the provider and asks again for what is lacking; each change then runs
 * `followAccount`, which swaps the child only when the signed-out state flips. `connectAccount`
 * never touches the screen's content itself.
 */
#include "ui/screens/achievements/ra_content.h"

#include "i18n/translation.h"
#include "online/achievements/retro_achievements_provider.h"
#include "platform/build_settings.h"
#include "ui/screens/achievements/ra_dashboard.h"
#include "ui/screens/sign_in/sign_in_screen.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

using ConnectResult = RetroAchievementsProvider::ConnectResult;
using Status = RetroAchievementsProvider::Status;

// Returns a translated error, or an empty string when there is none to tell. The parameters are
// taken by value because the coroutine must own them across the `co_await`.
QCoro::Task<QString> connectAccount(QString userName, QString apiKey) {
    // A pasted key often brings a blank along.
    const RetroAchievementsAccount account{userName, apiKey.trimmed()};
    const ConnectResult result = co_await RetroAchievementsProvider::instance().connectAccount(account);
    switch (result) {
    case ConnectResult::connected:
        AppNotification::showNotification(translate("success_connected_ra"), ToastKind::success);
        break;
    case ConnectResult::refused:
        co_return translate("ra_invalid_credentials");
    case ConnectResult::unreachable:
        co_return translate("ra_unreachable");
    case ConnectResult::notStored:
        co_return translate("error_saving_credentials");
    // Ends with the same empty text as success, but without the notification.
    case ConnectResult::superseded:
        break;
    }
    co_return QString();
}

SignInScreen::Service signInService() {
    return {
        .layerName = "achievements_login",
        .texts = {.title = "ra_login",
                  .secret = "ra_api_key",
                  .secretHint = "ra_api_key_hint",
                  .action = "connect",
                  .aboutTitle = "ra_what_is",
                  .about = "ra_description",
                  .features = {QStringList{"emoji_events", "ra_earn_points"},
                               QStringList{"leaderboard", "ra_global_leaderboards"},
                               QStringList{"history", "ra_gameplay_history"}},
                  .beforeSite = "ra_create_account_at",
                  .site = "retroachievements.org",
                  .afterSite = "ra_to_start_earning"},
        .website = BuildSettings::address("achievements_site_url"),
        .signIn = connectAccount,
    };
}

} // namespace

RAContent::RAContent() : Screen("RAContentView") {}

void RAContent::onShow() {
    auto& provider = RetroAchievementsProvider::instance();
    connect(&provider, &ChangeNotifier::changed, this, &RAContent::followAccount);
    // Called directly because the signal tells only of later changes, and the first content should
    // not wait for the requests below.
    followAccount();

    // What the network did not give at the start, it may give now.
    if (provider.status() == Status::unreachable)
        provider.initialize();
    else if (!provider.userSummary().value && !provider.isFetching())
        provider.refresh();
}

void RAContent::followAccount() {
    const auto& provider = RetroAchievementsProvider::instance();
    // Any other status, unreachable included, leads to the dashboard.
    const bool signedOut = provider.status() == Status::signedOut;
    // Before the first build `content` is null, so the flag is not compared. Afterwards equal
    // flags mean that the right child is in place: a change while signed in leaves the dashboard
    // as it is.
    if (!isShown() || (content && signedOut == showsSignIn))
        return;

    showsSignIn = signedOut;
    dropChild(content);
    if (signedOut)
        content = showChild<SignInScreen>(signInService(), provider.userName());
    else
        content = showChild<RADashboard>();
    emit contentChanged();
}

} // namespace lb
