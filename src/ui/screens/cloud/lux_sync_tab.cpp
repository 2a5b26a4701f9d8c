/*
 * Moves a selection round the providers and, once LuxSync is chosen, hands over to a child screen.
 * choose() gives up the input and subscribes to the account's changes. followAccount() runs right
 * away and again on those changes, swapping the child when the signed-in state differs.
 */
#include "ui/screens/cloud/lux_sync_tab.h"

#include "base/wrap_index.h"
#include "online/cloud/auth_service.h"
#include "ui/screens/cloud/auth_form.h"
#include "ui/screens/cloud/lux_sync_content.h"
#include "ui/screens/main/app_navigation.h"

namespace lb {
namespace {

constexpr int kProviderCount = 3;
constexpr int kLuxSyncIndex = 0;

} // namespace

void LuxSyncTab::onShow() {
    takeInput("luxsync_provider_selector",
              AppNavigation::withTabSwitching({.onSelect = [this] { choose(selectedIndex); },
                                               .onNavigateLeft = [this] { move(-1); },
                                               .onNavigateRight = [this] { move(1); }}));
}

void LuxSyncTab::move(int step) {
    selectedIndex = wrapIndex(selectedIndex + step, kProviderCount);
    emit changed();
}

void LuxSyncTab::choose(int index) {
    selectedIndex = index;
    emit changed();
    // Once there is content a further choice ends here, so the account is not connected to twice.
    if (index != kLuxSyncIndex || content)
        return;

    releaseInput();
    connect(&AuthService::instance(), &ChangeNotifier::changed, this, &LuxSyncTab::followAccount);
    followAccount();
}

void LuxSyncTab::followAccount() {
    const bool signedIn = AuthService::instance().isAuthenticated();
    // showsAccount starts out false, so without the test for content a signed-out user would never
    // get the form.
    if (!isShown() || (content && signedIn == showsAccount))
        return;

    showsAccount = signedIn;
    dropChild(content);
    if (signedIn)
        content = showChild<LuxSyncContent>();
    else
        content = showChild<AuthForm>();
    emit changed();
}

} // namespace lb
