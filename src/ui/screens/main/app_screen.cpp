#include "ui/screens/main/app_screen.h"

#include "library/sqlite_config_provider.h"
#include "ui/screens/main/app_navigation.h"
#include "ui/screens/main/header_bar.h"
#include "ui/screens/main/update_sequence.h"
#include "ui/widgets/navigator.h"

namespace lb {

void AppScreen::onShow() {
    // Before the content's layer, which then lies above it.
    takeInput("app_screen", AppNavigation::withTabSwitching());
    showContent();

    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &AppScreen::updateHeader);
    updateHeader();

    // Put off until this screen stands, as the sequence may open dialogs above it, and until it has been
    // drawn: the start-up scan writes, and its reading was begun ahead to fill the wait for that frame.
    Navigator::instance().afterFirstFrame(this, [this] { runUpdateSequence(guard()); });
}

void AppScreen::selectTab(int index) {
    if (index < 0 || index >= std::ssize(appTabs()))
        index = kSystemsTab;
    if (index == tab && index != kSystemsTab)
        return;
    tab = index;
    showContent();
}

void AppScreen::showContent() {
    dropChild(tabContent);
    tabContent = adoptChild(appTabs()[tab].createContent());
    if (headerBar)
        headerBar->setCurrentTab(tab);
    emit tabChanged();
}

void AppScreen::updateHeader() {
    const auto& library = SqliteConfigProvider::instance();
    const bool wanted = library.isInitialized() || !(library.isLoading() || library.pendingStartupScan());
    if (!isShown() || wanted == (headerBar != nullptr))
        return;

    dropChild(headerBar);
    if (wanted) {
        headerBar = showChild<HeaderBar>(tab);
        connect(headerBar, &HeaderBar::tabSelected, this, &AppScreen::selectTab);
    }
    emit headerChanged();
}

} // namespace lb
