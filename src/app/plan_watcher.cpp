/*
 * Notices a changed cloud plan in two ways, by signals from the notification socket and by
 * comparing a freshly fetched profile with the plan last seen. Both ways end in announce, which
 * holds a notice back during a game and drops a repeated one. The last known plan decides whether
 * a check sees a change, and the last announced plan whether a notice is a repeat. Signing out
 * clears both.
 */
#include "app/plan_watcher.h"

#include "base/logger_service.h"
#include "library/game_service.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/notification_service.h"
#include "online/cloud/plan_level.h"
#include "online/cloud/sync_manager.h"
#include "ui/screens/cloud/plan_notice.h"

namespace lb {
namespace {

constexpr Milliseconds kNoticeDelay = 1s;

} // namespace

PlanWatcher::PlanWatcher() {
    // The direct call after this picks up an account that is already signed in.
    connect(&AuthService::instance(), &ChangeNotifier::changed, this, &PlanWatcher::followAccount);
    followAccount();

    const auto* socket = &NotificationService::instance();
    connect(socket, &NotificationService::planUpgraded, this,
            [this](const QString& plan) { announce(lastKnownPlan, plan, true); });
    connect(socket, &NotificationService::planDowngraded, this,
            [this](const QString& oldPlan, const QString& newPlan) { announce(oldPlan, newPlan, false); });
}

// A known plan is not overwritten here, or a refreshed profile could hide the change before
// checkForDataUpdates compares. Signing out also cancels a waiting notice.
void PlanWatcher::followAccount() {
    if (const auto& user = AuthService::instance().user(); !user) {
        lastKnownPlan.clear();
        lastAnnouncedPlan.clear();
        noticeDelay.stop();
    } else if (lastKnownPlan.isEmpty()) {
        lastKnownPlan = user->plan;
    }
}

QCoro::Task<> PlanWatcher::checkForDataUpdates() {
    // The watcher and the provider may be destroyed while the coroutine is suspended, so both are
    // checked again after waiting.
    const QPointer alive(this);
    const QPointer provider(SyncManager::instance().active());
    if (!provider || !provider->isAuthenticated() || !AuthService::instance().isAuthenticated())
        co_return;
    const CloudResult profile = co_await AuthService::instance().getProfile();
    if (!alive || !provider || !profile.success)
        co_return;

    const std::optional<SyncQuota> quota = co_await provider->getQuota();
    // A missing quota is only logged; the plan is still compared.
    if (!quota)
        LoggerService::e("LuxSync authentication failed");
    if (!alive || !AuthService::instance().user())
        co_return;

    const QString newPlan = AuthService::instance().user()->plan;
    // Stored before the delayed notice, so a second check in that second finds no change and does
    // not restart the timer.
    const QString oldPlan = std::exchange(lastKnownPlan, newPlan);
    if (!oldPlan.isEmpty() && oldPlan != newPlan)
        noticeDelay.once(kNoticeDelay, [this, oldPlan, newPlan] {
            announce(oldPlan, newPlan, planLevel(oldPlan) < planLevel(newPlan));
        });
}

void PlanWatcher::announce(const QString& oldPlan, const QString& newPlan, bool isUpgrade) {
    // A notice would take the pad from a running game. The next check finds the change again.
    if (GameService::instance().isSessionActive()) {
        // Puts the old plan back, because checkForDataUpdates has already stored the new one.
        lastKnownPlan = oldPlan;
        return;
    }
    // For an upgrade signal, oldPlan refers to this same field and changes here too; only the
    // farewell reads it afterwards.
    lastKnownPlan = newPlan;
    // The socket and the check may both report the same change.
    if (std::exchange(lastAnnouncedPlan, newPlan) == newPlan)
        return;
    if (isUpgrade)
        PlanNotice::showWelcome(newPlan);
    else
        PlanNotice::showFarewell(oldPlan, newPlan);
}

} // namespace lb
