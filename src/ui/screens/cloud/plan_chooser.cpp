/*
 * Loads the plans, shows them as cards for the current user and closes with the selected one. The
 * plans are kept apart from the cards, so a change of the account rebuilds the cards through
 * showOffers() without another request. The caller reads the choice from selectedPlan()
 * afterwards.
 */
#include "ui/screens/cloud/plan_chooser.h"

#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/billing_service.h"

namespace lb {
namespace {

User currentUser() {
    return AuthService::instance().user().value_or(User());
}

} // namespace

void PlanChooser::onShow() {
    // With no plans there is nothing to choose, so the same button asks the server again.
    takeInput("plan_chooser", {.onSelect = [this] { isEmpty() ? retry() : choose(selectedIndex); },
                               .onBack = [this] { close(); },
                               .onNavigateLeft = [this] { move(-1); },
                               .onNavigateRight = [this] { move(1); }});
    connect(&AuthService::instance(), &ChangeNotifier::changed, this, &PlanChooser::showOffers);
    loadPlans();
}

QString PlanChooser::title() const {
    return translate("manage_your_plan", {{"plan", currentUser().plan.toUpper()}});
}

QCoro::Task<> PlanChooser::loadPlans() {
    const Guard shown = guard();
    loading = true;
    error.clear();
    emit changed();
    const auto answer = co_await BillingService::instance().getAvailablePlans();
    if (!shown)
        co_return;

    loading = false;
    error = answer.success ? QString() : answer.message;
    plans = answer.value;
    // The new list may be shorter than the last, so the old place is not kept.
    selectedIndex = 0;
    showOffers();
}

void PlanChooser::showOffers() {
    cards.setItems(planOffers(plans, currentUser()));
    emit changed();
}

void PlanChooser::move(int step) {
    if (const int count = cards.rowCount(); count > 0)
        selectedIndex = wrapIndex(selectedIndex + step, count);
    emit changed();
}

void PlanChooser::choose(int index) {
    if (index >= cards.rowCount())
        return;
    // Set before closing, because selectedPlan() looks the card up by this index.
    selectedIndex = index;
    close(true);
}

} // namespace lb
