/*
 * Turns a database row into a User and back, and words the end of a subscription for display. Both
 * conversions share the same thirteen snake_case keys, so a key changed in one has to change in
 * the other.
 */
#include "models/user.h"

#include <QLocale>

namespace lb {

// The designated initialisers have to keep the order in which User declares its fields. A quota or
// usage that yields no integer counts as 0.
User User::fromJson(const Row& json) {
    return {
        .id = textOf(json["id"]),
        .username = textOf(json["username"]),
        .email = textOf(json["email"]),
        .plan = textOf(json["plan"], "bronze"),
        .storageQuotaBytes = integerOf(json["storage_quota_bytes"]).value_or(0),
        .storageUsedBytes = integerOf(json["storage_used_bytes"]).value_or(0),
        .emailVerified = isTrue(json["email_verified"]),
        .createdAt = timeOrNow(json["created_at"]),
        .updatedAt = timeOrNow(json["updated_at"]),
        .stripeCustomerId = textOf(json["stripe_customer_id"]),
        .stripeSubscriptionId = textOf(json["stripe_subscription_id"]),
        .stripeSubscriptionStatus = textOf(json["stripe_subscription_status"]),
        .subscriptionEndDate = timeOf(json["subscription_end_date"]),
    };
}

Row User::toJson() const {
    return {
        {"id", id},
        {"username", username},
        {"email", email},
        {"plan", plan},
        {"storage_quota_bytes", storageQuotaBytes},
        {"storage_used_bytes", storageUsedBytes},
        {"email_verified", emailVerified},
        {"created_at", timeOrNull(createdAt)},
        {"updated_at", timeOrNull(updatedAt)},
        {"stripe_customer_id", textOrNull(stripeCustomerId)},
        {"stripe_subscription_id", textOrNull(stripeSubscriptionId)},
        {"stripe_subscription_status", textOrNull(stripeSubscriptionStatus)},
        {"subscription_end_date", timeOrNull(subscriptionEndDate)},
    };
}

// Whole hours and whole days decide the wording, since integer division drops the remainder. With
// 50 hours left, days is 2 and the text is "in 2 days"; with 47 hours left, days is 1 and it is
// "tomorrow".
QString User::subscriptionEndDateFormatted(const QDateTime& now) const {
    if (!subscriptionEndDate.isValid())
        return "N/A";
    const qint64 hours = now.secsTo(subscriptionEndDate) / 3600;
    const qint64 days = hours / 24;
    // A date needs at least 31 full days. The C locale keeps the month names English whatever the
    // user's language.
    if (days > 30)
        return QLocale::c().toString(subscriptionEndDate.date(), "MMM d, yyyy");
    if (days > 1)
        return QString("in %1 days").arg(days);
    if (days == 1)
        return "tomorrow";
    if (hours > 1)
        return QString("in %1 hours").arg(hours);
    return hours < 0 ? "Expired" : "today";
}

} // namespace lb
