/*
 * Passes requests from a tab's content on to the main screen, and drops them while that screen
 * does not exist or is not shown.
 */
#include "ui/screens/main/app_navigation.h"

#include "base/wrap_index.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/main/header_bar.h"

namespace lb::AppNavigation {
namespace {

AppScreen* liveScreen() {
    // Existence is tested first, so `instance` is not reached without a screen.
    return AppScreen::exists() && AppScreen::instance().isShown() ? &AppScreen::instance() : nullptr;
}

// With five tabs, a step of 1 from tab 4 wraps to 0, and a step of -1 from tab 0 wraps to 4.
void stepTab(int step) {
    const int count = static_cast<int>(appTabs().size());
    if (AppScreen* screen = liveScreen())
        screen->selectTab(wrapIndex(screen->currentTab() + step, count));
}

} // namespace

void nextTab() {
    stepTab(1);
}

void previousTab() {
    stepTab(-1);
}

NavigationCallbacks withTabSwitching(NavigationCallbacks callbacks) {
    // Replaces tab callbacks that the caller has set; the others are kept.
    callbacks.onPreviousTab = previousTab;
    callbacks.onNextTab = nextTab;
    return callbacks;
}

void showSortDropdown() {
    if (const AppScreen* screen = liveScreen(); screen && screen->header())
        screen->header()->showSortDropdown();
}

} // namespace lb::AppNavigation
