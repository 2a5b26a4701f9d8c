/*
 * Fills the rows from the subclass's `buildItems` and runs the action of a selected row. Actions
 * do not touch the rows themselves: they change a setting, and its signal brings the rebuild.
 */
#include "ui/screens/settings/settings_list_page.h"

#include "i18n/localization_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"

namespace lb {

SettingsEntry SettingsListPage::described(const QString& key, SettingsEntry entry) {
    entry.title = translate(key);
    entry.subtitle = translate(key + "_subtitle");
    return entry;
}

void SettingsListPage::selectItem(int index) {
    // A copy, since the action rebuilds the rows.
    if (const SettingsEntry entry = rows.items().value(index); entry.action && !entry.isDisabled)
        entry.action();
}

void SettingsListPage::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &SettingsListPage::rebuild);
    connect(&LocalizationService::instance(), &LocalizationService::languageChanged, this,
            &SettingsListPage::rebuild);
    rebuild();
}

void SettingsListPage::rebuild() {
    rows.setItems(buildItems());
    // Focuses the same index again, which moves it to the last row if the list has become shorter.
    focusItem(focusedIndex());
    emit changed();
}

} // namespace lb
