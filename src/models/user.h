#pragma once

#include "models/row.h"

namespace lb {

/// The signed-in cloud account.
struct User {
    QString id;
    QString username;
    QString email;
    /// The storage plan's name.
    QString plan;
    qint64 storageQuotaBytes = 0;
    qint64 storageUsedBytes = 0;
    bool emailVerified = false;
    QDateTime createdAt;
    QDateTime updatedAt;
    QString stripeCustomerId;
    QString stripeSubscriptionId;
    QString stripeSubscriptionStatus;
    /// Invalid when there is none.
    QDateTime subscriptionEndDate;

    [[nodiscard]] static User fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;

    /// "Mar 5, 2026" while far off, then "in 3 days", "tomorrow", "in 5 hours", "today" and "Expired".
    [[nodiscard]] QString
    subscriptionEndDateFormatted(const QDateTime& now = QDateTime::currentDateTime()) const;
};

} // namespace lb
