#pragma once

#include "base/clock.h"

namespace lb {

/// Shows a notice when the cloud account's plan has changed, whether the server says so or a check finds it.
class PlanWatcher : public QObject {
public:
    PlanWatcher();

    /// Fetches the profile and the quota again, and compares the plan with the one last seen.
    QCoro::Task<> checkForDataUpdates();

private:
    void followAccount();
    void announce(const QString& oldPlan, const QString& newPlan, bool isUpgrade);

    /// Both empty while signed out.
    QString lastKnownPlan;
    QString lastAnnouncedPlan;
    Timer noticeDelay;
};

} // namespace lb
