/*
 * Steers the browser's selection from buttons and pointer, and shows the selected system's
 * background. The selection itself stays in the browser, whose signal updates the background
 * whichever way it changed. A pull adds up in `pullOffset` until it is released or cancelled.
 */
#include "ui/screens/systems/my_systems_carousel.h"

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/themes/system_art.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/app_notification.h"

namespace lb {

void MySystemsCarousel::onShow() {
    NavigationCallbacks input = browser->commonInput();
    input.onNavigateLeft = [this] { browser->select(browser->selectedIndex() - 1); };
    input.onNavigateRight = [this] { browser->select(browser->selectedIndex() + 1); };
    input.onSettings = [this] { openSettings(); };
    takeInput("my_systems_carousel", input);

    connect(browser, &MySystems::selectionChanged, this, &MySystemsCarousel::updateBackground);
    // The signal reports later changes only, so the first background is set by hand.
    updateBackground();
}

void MySystemsCarousel::pointAt(int index) {
    // A tap on the current card makes no sound.
    if (index == browser->selectedIndex())
        return;
    SfxService::instance().playNavSound();
    browser->select(index);
}

void MySystemsCarousel::openSettings() {
    if (browser->current().isRecentGame)
        AppNotification::showNotification(translate("settings_not_available_recent"));
    else
        browser->openSettings();
}

void MySystemsCarousel::updateBackground() {
    if (isShown() && browser->count() > 0)
        SystemBackgroundProvider::instance().updateImage(
            systemArt(browser->items().at(browser->selectedIndex())).screenBackground);
}

void MySystemsCarousel::pull(qreal movement) {
    // From 50, a movement of 40 gives 75, the limit; one of -10 adds nothing, so moving back up
    // does not reduce the pull.
    pullOffset = std::min(pullOffset + std::max(movement, 0.0), kPullDistance);
    emit pullChanged();
}

void MySystemsCarousel::releasePull() {
    // Read before `cancelPull` sets the offset to 0.
    const bool armed = pullOffset >= kPullDistance;
    cancelPull();
    if (auto& library = SqliteConfigProvider::instance(); armed && !library.isScanning()) {
        SfxService::instance().playNavSound();
        library.scanSystems();
    }
}

void MySystemsCarousel::cancelPull() {
    pullOffset = 0;
    emit pullChanged();
}

} // namespace lb
