/*
 * Builds plans and checkout sessions from JSON rows, replacing unusable numbers with 0.
 */
#include "models/billing_models.h"

namespace lb {

PlanInfo PlanInfo::fromJson(const Row& json) {
    // A price or quota of 0 can therefore also mean that the row held no readable number; only
    // `features` is strict.
    return {
        .name = textOf(json["name"]),
        .displayName = textOf(json["display_name"]),
        .description = textOf(json["description"]),
        .storageQuotaBytes = integerOf(json["storage_quota_bytes"]).value_or(0),
        .priceMonthly = realOf(json["price_monthly"]).value_or(0),
        .priceYearly = realOf(json["price_yearly"]).value_or(0),
        .features = requireTexts(json, "features"),
    };
}

BillingSession BillingSession::fromJson(const Row& json) {
    // The two times differ on purpose: `createdAt` falls back to the current time, while
    // `expiresAt` must stay recognisable as absent.
    return {
        .id = textOf(json["id"]),
        .url = textOf(json["url"]),
        .userId = textOf(json["user_id"]),
        .planName = textOf(json["plan_name"]),
        .billingPeriod = textOf(json["billing_period"]),
        .amount = realOf(json["amount"]).value_or(0),
        .currency = textOf(json["currency"], "USD"),
        .status = textOf(json["status"], "pending"),
        .createdAt = timeOrNow(json["created_at"]),
        .expiresAt = timeOf(json["expires_at"]),
    };
}

} // namespace lb
