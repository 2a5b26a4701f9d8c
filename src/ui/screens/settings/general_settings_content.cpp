/*
 * Lists the application-wide switches and the language row, with their states read from the shared
 * configuration at each build. A switch's action writes the opposite value back through an update
 * method of the provider. The language row goes a longer way: it emits a signal with its row
 * number, the view answers with `showLanguagePicker`, and the chosen code is then stored.
 */
#include "ui/screens/settings/general_settings_content.h"

#include "base/logger_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/settings/language_picker_overlay.h"
#include "ui/widgets/fullscreen_notifier.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

using Settings = SqliteConfigProvider;

// The setting is stored first and the window follows only if that worked, so the two do not drift
// apart when storing fails.
void toggleFullscreen() {
    Settings& settings = Settings::instance();
    const bool fullscreen = !settings.config().isFullscreen;
    if (settings.updateIsFullscreen(fullscreen))
        applyFullscreen(fullscreen);
    else
        LoggerService::e("Fullscreen state transition failed: the setting could not be stored");
}

} // namespace

QString GeneralSettingsContent::title() const {
    return translate("general_settings");
}

void GeneralSettingsContent::onShow() {
    // The full-screen key changes only the window, and the switch must not show anything else.
    applyFullscreen(Settings::instance().config().isFullscreen);
    SettingsListPage::onShow();
}

QList<SettingsEntry> GeneralSettingsContent::buildItems() {
    const ConfigModel& config = Settings::instance().config();
    // `isOn` is captured when the list is built: a row built as on always writes off. The list
    // therefore has to be rebuilt after a change before the same row can switch back.
    const auto toggle = [](const QString& key, bool isOn, bool (Settings::*update)(bool)) {
        return described(key, {.isOn = isOn, .action = [=] { (Settings::instance().*update)(!isOn); }});
    };

    QList<SettingsEntry> items{
        toggle("scan_on_startup", config.scanOnStartup, &Settings::updateScanOnStartup),
        toggle("ignore_hidden_files", config.ignoreHiddenFiles, &Settings::updateIgnoreHiddenFiles),
        toggle("auto_update_app", config.autoUpdateApp, &Settings::updateAutoUpdateApp),
        toggle("auto_update_systems", config.autoUpdateSystems, &Settings::updateAutoUpdateSystems),
        toggle("sfx_sounds", config.sfxEnabled, &Settings::updateSfxEnabled),
        toggle("use_12_hour_clock", config.use12HourClock, &Settings::updateUse12HourClock),
    };
    // The row number is the list's size before this entry is added: six switches precede it, so it
    // is 6, counted from zero. Entries put in front of it are counted automatically.
    items << SettingsEntry{
        .title = translate("language"),
        .subtitle = translate("language_sub"),
        .chip = LanguagePickerOverlay::displayName(config.appLanguage),
        .opensList = true,
        .action = [this, row = static_cast<int>(items.size())] { emit languagePickerWanted(row); },
    };
    // This switch has its own function because the window must change along with the setting.
    items << described("fullscreen_mode", {.isOn = config.isFullscreen, .action = toggleFullscreen});
    items << toggle("bartop_shutdown", config.bartopExitPoweroff, &Settings::updateBartopExitPoweroff);
    return items;
}

void GeneralSettingsContent::showLanguagePicker(QPointF anchor) {
    auto* picker = new LanguagePickerOverlay(anchor, Settings::instance().config().appLanguage);
    // Connected before the push, so the picker cannot report a choice unheard. With `this` as
    // context, the connection ends with the page.
    connect(picker, &LanguagePickerOverlay::chosen, this,
            [](const QString& code) { Settings::instance().updateAppLanguage(code); });
    Navigator::instance().push(picker, Navigator::Presentation::Dialog);
}

} // namespace lb
