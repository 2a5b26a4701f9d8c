#pragma once

#include "base/byte_size.h"
#include "models/row.h"

namespace lb {

/// One storage plan on offer.
struct PlanInfo {
    QString name;
    QString displayName;
    QString description;
    qint64 storageQuotaBytes = 0;
    double priceMonthly = 0;
    double priceYearly = 0;
    QStringList features;

    /// Throws `Error` when `features` is no list.
    [[nodiscard]] static PlanInfo fromJson(const Row& json);

    [[nodiscard]] QString storageQuotaFormatted() const { return formatBytes(storageQuotaBytes); }
};

/// A checkout for changing the plan.
struct BillingSession {
    QString id;
    /// The checkout page.
    QString url;
    QString userId;
    QString planName;
    QString billingPeriod;
    double amount = 0;
    QString currency;
    QString status;
    QDateTime createdAt;
    /// Invalid when there is none.
    QDateTime expiresAt;

    [[nodiscard]] static BillingSession fromJson(const Row& json);
};

} // namespace lb
