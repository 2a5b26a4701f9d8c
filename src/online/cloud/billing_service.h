#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "models/billing_models.h"
#include "online/cloud/cloud_api.h"

namespace lb {

struct Checkout {
    /// The server changed the plan at once, so there is no page to open.
    bool upgrade = false;
    BillingSession session;
};

/// The storage plans and the subscription. Notifies before and after each request. Nothing here throws.
class BillingService : public ChangeNotifier, public AppWide<BillingService> {
public:
    /// In the server's order.
    QCoro::Task<CloudAnswer<QList<PlanInfo>>> getAvailablePlans();

    QCoro::Task<CloudAnswer<Checkout>> createCheckoutSession(QString billingPeriod, QString email,
                                                             QString planName, QString userId);

    QCoro::Task<CloudResult> cancelSubscription(QString userId);

private:
    QCoro::Task<HttpResponse> send(HttpRequest request);
    void notifySoon();
};

} // namespace lb
