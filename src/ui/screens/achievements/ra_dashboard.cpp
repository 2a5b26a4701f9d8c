/*
 * Turns what the achievements provider holds into the dashboard's lists and overview, and turns
 * key presses into focus moves and account actions. Showing the screen takes the input, subscribes
 * to the provider and reads it once; each later change signal rebuilds everything from the
 * provider, so the screen keeps no account state of its own. The focus is a zone with a row, and
 * the moves change it through focus(), which holds the row within its list. Refreshing and
 * disconnecting act on the provider and only report by notification.
 */
#include "ui/screens/achievements/ra_dashboard.h"

#include "base/time_format.h"
#include "i18n/translation.h"
#include "online/achievements/retro_achievements_provider.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/confirm_dialog.h"

#include <algorithm>

namespace lb {
namespace {

using RetroAchievementsService::mediaUrl;
using Status = RetroAchievementsProvider::Status;

RetroAchievementsProvider& provider() {
    return RetroAchievementsProvider::instance();
}

// A value that is there wins over both the loading flag and a failure. Without one the text is
// "loading" during a request and the failure text at any other time. Note that `failureKey` is
// translated here, while `otherwise` is returned as it is and has to be translated already.
template <class Record>
QString noticeFor(const Fetched<Record>& answer, const QString& failureKey, const QString& otherwise = {}) {
    if (answer.value)
        return otherwise;
    return translate(answer.isLoading ? "loading" : failureKey);
}

QList<RAEntry> gameEntries(const QList<RecentlyPlayedGame>& games) {
    QList<RAEntry> entries;
    for (const RecentlyPlayedGame& game : games)
        entries.append({
            .picture = mediaUrl(game.imageIcon),
            .title = game.title,
            .subtitle = game.consoleName,
            .tag = QString::number(game.achievementsTotal) + " " + translate("achivs"),
        });
    return entries;
}

/// The latest first; the service lists them as the user has arranged them.
QList<RAEntry> awardEntries(QList<UserAward> awards) {
    // Stable, so awards with an equal `awardedAt` keep the service's order. The list is a copy,
    // which leaves the caller's order alone.
    std::ranges::stable_sort(awards, std::greater(), &UserAward::awardedAt);
    QList<RAEntry> entries;
    for (const UserAward& award : std::as_const(awards)) {
        // The day is taken after the change to local time: an award at 23:30 UTC shows the next
        // date at UTC+2. A time that cannot be parsed gives an invalid day, and the note stays
        // empty.
        const QDate day = parseIso8601(award.awardedAt).toLocalTime().date();
        // The tag is worked out before the entry is appended, so `entries` is empty only for the
        // first award, which the sort has made the latest.
        entries.append({
            .picture = mediaUrl(award.imageIcon),
            .title = award.title,
            .subtitle =
                award.consoleName.isEmpty() ? award.awardType : award.awardType + " · " + award.consoleName,
            .note = day.isValid() ? translate("awarded_on") + " " + day.toString(Qt::ISODate) : QString(),
            .tag = entries.isEmpty() ? translate("latest_award") : QString(),
        });
    }
    return entries;
}

} // namespace

RADashboard::RADashboard() : Screen("RADashboardView") {}

void RADashboard::onShow() {
    // Left and right keep the row when they change lists, and focus() shortens it: from row 5 of
    // the games to three awards lands on row 2. On the buttons the same keys switch between
    // refresh and disconnect. Back moves to the refresh button and does not close anything.
    takeInput("achievements",
              AppNavigation::withTabSwitching({
                  .onSelect = [this] { activate(zone); },
                  .onBack = [this] { focus(RefreshButton); },
                  .onNavigateUp = [this] { moveUp(); },
                  .onNavigateDown = [this] { moveDown(); },
                  .onNavigateLeft = [this] { focus(isInList() ? Games : RefreshButton, row); },
                  .onNavigateRight = [this] { focus(isInList() ? Awards : DisconnectButton, row); },
              }));
    // The signal tells only of later changes, so what the provider already holds needs the direct
    // read that follows.
    connect(&provider(), &ChangeNotifier::changed, this, &RADashboard::readAccount);
    readAccount();
}

void RADashboard::readAccount() {
    const RetroAchievementsProvider& account = provider();
    // An answer that has not arrived is replaced by an empty record, so the whole overview can be
    // built at any time; the notices tell the user which parts are absent.
    const auto user = account.user().value.value_or(RetroAchievementsUser());
    const auto summary = account.userSummary().value.value_or(RetroAchievementsUserSummary());
    const auto userAwards = account.userAwards().value.value_or(RetroAchievementsUserAwards());
    const auto weekly = account.gotw().value.value_or(RetroAchievementsGOTW());

    // Both lists are filled before the overview, because its notices ask the models for their row
    // counts.
    games.setItems(gameEntries(summary.recentlyPlayed));
    awards.setItems(awardEntries(userAwards.visibleUserAwards));
    // `hasWeekly` stays true while there is no answer, so that the section can show its loading or
    // failure notice. Only an answer with `isSet` false hides it.
    overview = {
        .connected = account.isConnected(),
        .busy = account.status() == Status::resuming || account.isFetching(),
        .player = {.picture = mediaUrl(user.userPic),
                   .title = user.user,
                   .subtitle = user.motto.isEmpty() ? translate("no_motto_set") : user.motto,
                   .note = summary.richPresenceMsg,
                   .tag = user.userType()},
        // A softcore player may have no others.
        .points = user.totalPoints + user.totalSoftcorePoints,
        .contributions = user.contribCount,
        .awardCount = userAwards.totalAwardsCount,
        .hasWeekly = !account.gotw().value || weekly.isSet,
        .weekly = {.picture = mediaUrl(weekly.achievement.badgeUrl),
                   .title = weekly.game.title,
                   .subtitle = weekly.console.title,
                   .note = translate("achievement_label", {{"title", weekly.achievement.title}}),
                   .tag = QString::number(weekly.achievement.points) + " " + translate("points")},
        .weeklyUnlocks = weekly.unlocksCount,
        .weeklyPlayers = weekly.totalPlayers,
        .weeklyNotice = noticeFor(account.gotw(), "could_not_load_aotw"),
        .gamesNotice = noticeFor(account.userSummary(), "ra_unreachable",
                                 games.rowCount() ? QString() : translate("no_recent_games")),
        .awardsNotice = noticeFor(account.userAwards(), "ra_unreachable",
                                  awards.rowCount() ? QString() : translate("no_awards_yet")),
    };
    emit overviewChanged();

    // A rebuilt list may be shorter than the focused row: row 7 of a list that now has 5 rows
    // sends the focus to the refresh button. An emptied list does the same, since row 0 is already
    // past its end.
    if (isInList() && row >= (zone == Games ? games : awards).rowCount())
        focus(RefreshButton);
}

// A button counts as one row, so whatever row is passed with it becomes 0. Negative rows are not
// caught here; moveUp() steps back only from a row above 0.
void RADashboard::focus(Zone target, int targetRow) {
    const int rows = target == Games ? games.rowCount() : target == Awards ? awards.rowCount() : 1;
    if (rows == 0)
        return;
    zone = target;
    row = std::min(targetRow, rows - 1);
    emit focusChanged();
}

void RADashboard::moveUp() {
    if (row > 0)
        focus(zone, row - 1);
    else if (isInList())
        focus(RefreshButton);
}

// On the last row, row + 1 is cut back by focus() and the focus stays. From the buttons the games
// come first, then the awards; with both empty the call is ignored.
void RADashboard::moveDown() {
    if (isInList())
        focus(zone, row + 1);
    else
        focus(games.rowCount() ? Games : Awards);
}

// A list zone is only focused, as its rows have no action. The refresh button does nothing more
// than take the focus while the overview is busy.
void RADashboard::activate(Zone target) {
    focus(target, row);
    if (target == RefreshButton && !overview.busy)
        refresh();
    else if (target == DisconnectButton)
        confirmDisconnect();
}

QCoro::Task<> RADashboard::refresh() {
    if (!provider().isConnected()) {
        provider().initialize();
        co_return;
    }
    // Taken before the wait, because the screen may be gone when the answer comes. The refresh
    // itself still runs to its end; only the notification is dropped.
    const Guard shown = guard();
    const bool complete = co_await provider().refresh();
    if (shown)
        AppNotification::showNotification(translate(complete ? "refreshed" : "ra_unreachable"),
                                          complete ? ToastKind::success : ToastKind::error);
}

QCoro::Task<> RADashboard::confirmDisconnect() {
    const Confirmation question{
        .title = translate("disconnect_account"),
        .message = translate("logout_confirm"),
        .icon = "logout",
        .confirmLabel = translate("logout"),
        .destructive = true,
    };
    // No guard is needed across this wait: what follows uses the provider and the notification,
    // and no member of the screen.
    const bool confirmed = co_await ConfirmDialog::ask(question);
    if (!confirmed)
        co_return;
    provider().disconnectAccount();
    AppNotification::showNotification(translate("disconnected_ra"), ToastKind::info);
}

} // namespace lb
