/*
 * Backs the panel shown for a system without games, which reports the progress of a scan and can
 * start one. The scan figures are read from the config provider at each request, and its change
 * signal is passed on so that the view reads them again. Changing the recursive setting stores it
 * first and then scans, so that the scan can use the new value.
 */
#include "ui/screens/game_list/no_games_panel.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/system_settings.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

SqliteConfigProvider& provider() {
    return SqliteConfigProvider::instance();
}

} // namespace

NoGamesPanel::NoGamesPanel(SystemGamesList& list)
    : Screen("NoGamesPanelView"), list(list), recursiveScan(list.system().recursiveScan) {}

void NoGamesPanel::onShow() {
    connect(&provider(), &ChangeNotifier::changed, this, &NoGamesPanel::changed);
}

QString NoGamesPanel::title() const {
    return translate("no_games_found_for", {{"name", shortNameOf(list.system())}});
}

bool NoGamesPanel::isScanning() const {
    // Without a total there is no progress to show yet, so a scan that has not counted its systems
    // does not count as scanning.
    return provider().isScanning() && provider().totalSystemsToScan() > 0;
}

QString NoGamesPanel::scanStatus() const {
    return provider().scanStatus();
}

double NoGamesPanel::scanProgress() const {
    return provider().scanProgress();
}

QString NoGamesPanel::scanStep() const {
    return translate("scanning_system_of", {{"current", QString::number(provider().scannedSystemsCount())},
                                            {"total", QString::number(provider().totalSystemsToScan())}});
}

void NoGamesPanel::goBack() {
    list.goBack();
}

QCoro::Task<> NoGamesPanel::storeAndScan(bool recursive) {
    recursiveScan = recursive;
    // Announced before anything is stored, so the view shows the new choice without waiting for
    // the scan.
    emit changed();

    const Guard shown = guard();
    try {
        if (list.system().id.isEmpty())
            throw Error("The system has no id");
        SqliteService::setSystemRecursiveScan(list.system().id, recursive);
        // The end of the scan reloads the library, and with it the list.
        co_await provider().scanSystems();
        // The provider leaves a scan's failure in its error message. Throwing it here sends it
        // through the same log entry and notice as a failed save.
        if (shown && !provider().errorMessage().isEmpty())
            throw Error(provider().errorMessage());
    } catch (const std::exception& error) {
        LoggerService::e("Error toggling recursive scan: " + errorText(error));
        if (shown)
            AppNotification::showNotification(translate("failed_to_save_setting"), ToastKind::error);
    }
}

} // namespace lb
