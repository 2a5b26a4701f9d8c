/*
 * Relays the library's scan state to two panels, one for progress and one for failure. Neither
 * keeps a copy: the getters read the config provider, and its `changed` signal makes the view ask
 * again.
 */
#include "ui/screens/systems/scan_panels.h"

#include "base/percent.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/main/app_navigation.h"

namespace lb {

void ScanProgressPanel::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &ScanProgressPanel::changed);
}

QString ScanProgressPanel::headline() {
    const auto& library = SqliteConfigProvider::instance();
    // A startup scan that is still pending counts as part of the initial set-up, not as scanning.
    return translate(library.isLoading() || library.pendingStartupScan() ? "applying_initial_config"
                                                                         : "scanning_systems_roms");
}

bool ScanProgressPanel::isScanning() {
    return SqliteConfigProvider::instance().isScanning();
}

double ScanProgressPanel::progress() {
    return SqliteConfigProvider::instance().scanProgress();
}

QString ScanProgressPanel::percentage() {
    return translate("percentage_completed", {{"percentage", QString::number(wholePercent(progress()))}});
}

QString ScanProgressPanel::status() {
    return SqliteConfigProvider::instance().scanStatus();
}

void ScanFailedPanel::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &ScanFailedPanel::changed);
    takeInput("scan_failed", AppNavigation::withTabSwitching({.onSelect = [this] { retry(); }}));
}

QString ScanFailedPanel::error() {
    return SqliteConfigProvider::instance().errorMessage();
}

void ScanFailedPanel::retry() {
    auto& library = SqliteConfigProvider::instance();
    library.initialize();
    // If initialising fails again, no scan starts and the panel can be used for another try.
    if (library.isInitialized()) {
        // The scan started next takes the place of the pending startup scan, so that one is
        // consumed first.
        library.consumeStartupScan();
        library.scanSystems();
    }
}

} // namespace lb
