/*
 * Checks the records exchanged with the cloud service: accounts, billing, synced files and
 * notification frames. Rows go through fromJson, and some come back through toJson to show which
 * column names and date forms are written. Values that can't be read often fall back to a default,
 * while wrongly shaped answers throw Error. The subscription wording is tested against a fixed
 * moment passed in, so it doesn't depend on the day of the run.
 */
#include "base/error.h"
#include "models/billing_models.h"
#include "models/lux_sync_models.h"
#include "models/notification_models.h"
#include "models/user.h"
#include "support/json_row.h"
#include "support/test_support.h"

namespace lb::test {

TEST(CloudRecords, ValuesAreReadByTheirTextForm) {
    const auto user =
        User::fromJson(jsonRow(R"({"id": 7, "email_verified": "True", "storage_quota_bytes": "5368709120",
        "storage_used_bytes": 1024.0, "created_at": "2026-01-02T03:04:05Z", "subscription_end_date": "never"})"));
    EXPECT_EQ(user.id, "7");
    EXPECT_EQ(user.plan, "bronze");
    EXPECT_TRUE(user.emailVerified);
    // The quoted 5368709120 is 5 × 2^30 and needs 64 bits. The count sent as 1024.0 isn't accepted
    // as a whole number and falls to 0.
    EXPECT_EQ(user.storageQuotaBytes, 5LL << 30);
    EXPECT_EQ(user.storageUsedBytes, 0);
    EXPECT_EQ(textOf(user.toJson()["created_at"]), "2026-01-02T03:04:05.000Z");
    // The row has no update time, yet the field still holds a valid date.
    EXPECT_TRUE(user.updatedAt.isValid());
    EXPECT_EQ(user.subscriptionEndDateFormatted(), "N/A");
    // Only the word counts for this field: "True" above is accepted, the integer 1 is not.
    EXPECT_FALSE(User::fromJson({{"email_verified", 1}}).emailVerified);

    const auto session = BillingSession::fromJson({{"amount", "9.99"}});
    EXPECT_EQ(session.amount, 9.99);
    EXPECT_EQ(session.currency, "USD");

    const auto file =
        LuxSyncFile::fromJson({{"checksum", "abc"}, {"file_modified_at_timestamp", "1700000000000"}});
    // The hash is accepted under `checksum` but written back under `file_hash`.
    EXPECT_EQ(textOf(file.toJson()["file_hash"]), "abc");
    EXPECT_EQ(file.fileModifiedAtTimestamp, 1'700'000'000'000);
}

TEST(CloudRecords, MisshapenAnswersAreRefused) {
    EXPECT_THROW((void)PlanInfo::fromJson({{"features", "many"}}), Error);
    EXPECT_THROW((void)LuxSyncFile::fromJson({{"file_modified_at_timestamp", "-8640000000000001"}}), Error);
    EXPECT_THROW((void)decodeJson("<html>"), Error);
    // The brackets balance, so it is the depth of nesting alone that must end in an Error instead
    // of exhausting the stack.
    EXPECT_THROW((void)decodeJson(QByteArray(100'000, '[') + QByteArray(100'000, ']')), Error);
}

TEST(CloudRecords, SubscriptionEndGetsMorePreciseAsItNears) {
    const QDateTime now({2026, 1, 19}, {12, 0}, Qt::UTC);
    // Whole units are counted and the rest is dropped. 45 hours hold one full day, hence
    // "tomorrow", though the calendar is two days on; 30.5 days give 30. Half an hour past the end
    // still rounds towards zero and reads "today", while two hours past is "Expired".
    const std::pair<double, QString> hoursAhead[] = {
        {45 * 24, "Mar 5, 2026"}, {30.5 * 24, "in 30 days"}, {45, "tomorrow"}, {5, "in 5 hours"},
        {1.5, "today"},           {-0.5, "today"},           {-2, "Expired"},  {-100, "Expired"}};
    for (const auto& [hours, text] : hoursAhead)
        EXPECT_EQ(
            User{.subscriptionEndDate = now.addSecs(qRound(hours * 3600))}.subscriptionEndDateFormatted(now),
            text);
}

TEST(CloudRecords, FramesCarryBareOrWrappedEvents) {
    // Gives the event's name, or "none" where the frame yields no notification, so that both
    // outcomes fit one comparison.
    const auto eventOf = [](const QString& type, const QByteArray& data) {
        const auto event =
            WebSocketMessage::fromJson({{"type", type}, {"data", jsonRow(data)}}).asNotification();
        return event ? toString(event->eventType) : "none";
    };
    EXPECT_EQ(eventOf("notification", R"({"event_type": "plan.upgraded"})"), "NotificationType.planUpgraded");
    // Event names are matched by exact case; one that isn't known still yields a notification.
    EXPECT_EQ(eventOf("notification", R"({"event_type": "PLAN.UPGRADED"})"), "NotificationType.unknown");
    EXPECT_EQ(eventOf("notification",
                      R"({"type": "notification", "data": {"event_type": "subscription.deleted"}})"),
              "NotificationType.subscriptionCanceled");
    EXPECT_EQ(eventOf("notification", "{}"), "none");
    EXPECT_EQ(eventOf("ping", R"({"event_type": "plan.upgraded"})"), "none");
    // Empty data is quietly no event, but a wrapper whose inner data isn't an object throws.
    EXPECT_THROW(eventOf("notification", R"({"type": "notification", "data": 3})"), Error);
}

} // namespace lb::test
