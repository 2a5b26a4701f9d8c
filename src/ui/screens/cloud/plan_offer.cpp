/*
 * Turns the server's plans into cards for one user. planOffers() drops the free plan, sorts the
 * rest by planOrder() and fills in prices, the direction of the change and the term. Exact names
 * decide the order and the current plan, while the direction rests on plan names found inside the
 * keys.
 */
#include "ui/screens/cloud/plan_offer.h"

#include "i18n/translation.h"
#include "online/cloud/plan_level.h"

namespace lb {
namespace {

qsizetype placeInList(const PlanInfo& plan) {
    const qsizetype place = planOrder().indexOf(plan.name);
    // An unknown plan gets the place after the last known one; the stable sort then keeps such
    // plans in the order they came in.
    return place >= 0 ? place : planOrder().size();
}

/// The level of the largest plan named anywhere in the key, as in "mega_yearly"; -1 for none.
qsizetype levelNamedIn(const QString& key) {
    const QStringList order = planOrder();
    qsizetype level = order.size() - 1;
    while (level >= 0 && !key.contains(order[level], Qt::CaseInsensitive))
        --level;
    return level;
}

// From the lowest or an unknown plan, any target counts as an upgrade. Otherwise the target must
// be strictly higher: from level 2, level 3 is one, but 2 and 1 are not.
bool isUpgrade(const QString& current, const QString& target) {
    const qsizetype level = levelNamedIn(current);
    return level <= 0 || levelNamedIn(target) > level;
}

QString dollars(double amount) {
    return "$" + QString::number(amount, 'f', 2);
}

/// Always a date: "in 3 days" would not fit after "Renews on".
QString endDate(const User& user) {
    return user.subscriptionEndDateFormatted(user.subscriptionEndDate.addYears(-1));
}

} // namespace

QList<PlanOffer> planOffers(QList<PlanInfo> plans, const User& user) {
    plans.removeIf([](const PlanInfo& plan) { return plan.name == "free"; });
    std::ranges::stable_sort(plans, {}, placeInList);

    QList<PlanOffer> offers;
    for (const PlanInfo& plan : plans) {
        PlanOffer offer{.key = plan.name,
                        .name = plan.displayName,
                        .storage = plan.storageQuotaFormatted(),
                        .monthlyPrice = dollars(plan.priceMonthly),
                        .yearlyPrice = dollars(plan.priceYearly) + "/" + translate("yearly"),
                        .current = plan.name == user.plan,
                        .upgrade = isUpgrade(user.plan, plan.name)};
        if (offer.current) {
            offer.ending = user.stripeSubscriptionStatus == "canceling";
            offer.term = translate(offer.ending ? "ends_on" : "renews_on", {{"date", endDate(user)}});
        }
        offers << offer;
    }
    return offers;
}

} // namespace lb
