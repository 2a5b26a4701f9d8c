/*
 * Hands the library's folder, error and scan state to the view without caching: the getters ask
 * the config provider anew, and its relayed `changed` signal tells the view to read them again.
 */
#include "ui/screens/systems/initial_setup_widget.h"

#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"

namespace lb {

void InitialSetupWidget::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &InitialSetupWidget::changed);
}

bool InitialSetupWidget::hasFolder() {
    return SqliteConfigProvider::instance().hasRomFolders();
}

QString InitialSetupWidget::error() {
    return SqliteConfigProvider::instance().errorMessage();
}

QString InitialSetupWidget::found() {
    const qsizetype count = SqliteConfigProvider::instance().detectedRealSystems().size();
    return translate("found_systems_in_folder", {{"count", QString::number(count)}});
}

QString InitialSetupWidget::lastScan() {
    const QDateTime time = SqliteConfigProvider::instance().config().lastScan;
    // Without a valid time the text is empty, rather than a label that lacks its date.
    if (!time.isValid())
        return {};
    return translate("last_scan_label", {{"date", time.toLocalTime().toString("d/M/yyyy H:mm")}});
}

void InitialSetupWidget::selectFolder() {
    SqliteConfigProvider::instance().selectRomFolder();
}

} // namespace lb
