/*
 * Lists a switch for the recent card, one for the favorites and one for each detected system. The
 * switches show what is visible while the settings store what is hidden, so the values are
 * inverted on the way in and out.
 */
#include "ui/screens/settings/systems_settings_content.h"

#include "audio/sfx_service.h"
#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"

namespace lb {
namespace {

// The folder name under which the favorites are hidden, as if they were a system.
constexpr auto kFavorites = "favorites";

SettingsEntry systemRow(const QString& icon, const QString& name, const QString& folderName, bool exists) {
    // A row for something that does not exist is off and disabled, whatever is stored about it.
    // The action keeps its own copy of the folder name.
    return {
        .icon = icon,
        .title = name,
        .subtitle = folderName,
        .isOn = exists && !SqliteConfigProvider::instance().hiddenSystems().contains(folderName),
        .isDisabled = !exists,
        .action = [folderName] { SqliteConfigProvider::instance().toggleSystemHidden(folderName); },
    };
}

} // namespace

QString SystemsSettingsContent::title() const {
    return translate("systems_settings");
}

QString SystemsSettingsContent::subtitle() const {
    return translate("systems_settings_subtitle");
}

void SystemsSettingsContent::selectItem(int index) {
    // Comes before the row is checked, so a disabled row sounds too.
    SfxService::instance().playNavSound();
    SettingsListPage::selectItem(index);
}

QList<SettingsEntry> SystemsSettingsContent::buildItems() {
    auto& settings = SqliteConfigProvider::instance();
    const bool showsRecent = !settings.config().hideRecentCard;
    // The present "shown" is the new "hidden": a card that is shown gets hidden.
    const auto toggleRecent = [&settings, showsRecent] { settings.updateHideRecentCard(showsRecent); };
    const bool hasFavorites = SqliteDatabaseProvider::instance().totalFavorites() > 0;

    QList<SettingsEntry> items{
        described("hide_recent_card", {.icon = "history", .isOn = showsRecent, .action = toggleRecent}),
        systemRow("favorite", translate("favorite"), kFavorites, hasFavorites),
    };
    // The favorites have their row above, so they are left out here.
    for (const SystemModel& system : settings.detectedSystems())
        if (system.folderName != kFavorites)
            items << systemRow("sports_esports", system.realName, system.folderName, true);
    return items;
}

} // namespace lb
