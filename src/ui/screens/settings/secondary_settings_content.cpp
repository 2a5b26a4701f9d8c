/*
 * Builds the rows for the second screen from the stored configuration. Most rows step through a
 * short list of values or flip a switch, and each action already holds the value that it will
 * store. The list is built again after a change of the settings, which gives the actions their
 * next values, and when the application resumes.
 */
#include "ui/screens/settings/secondary_settings_content.h"

#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "platform/screenshot_service.h"
#include "platform/window_manager.h"

namespace lb {
namespace {

using Settings = SqliteConfigProvider;

/// After the last step, and after a value that is no step, comes the first.
int stepAfter(int value, const QList<int>& steps) {
    // `indexOf` gives -1 for a value that is not listed, and adding 1 makes that the first index.
    // In {1, 3, 5, 0}, 5 leads to 0, and 0 at index 3 wraps to 1.
    return steps[wrapIndex(steps.indexOf(value) + 1, steps.size())];
}

/// A level between two steps goes up to the higher one.
int dimLevelAfter(int level) {
    const QList<int> steps{25, 50, 75, 100};
    // The search leaves out the last step, so the result can be read even for a level above 100.
    // 60 gives 75 and is taken as it is; 75 equals its step and moves on to 100; 100 wraps to 25.
    const int ceiling = *std::lower_bound(steps.begin(), steps.end() - 1, level);
    return ceiling == level ? stepAfter(level, steps) : ceiling;
}

template <class Value>
std::function<void()> storing(bool (Settings::*update)(Value), Value value) {
    // Captures by value, because the action runs long after the row was built.
    return [=] { (Settings::instance().*update)(value); };
}

} // namespace

QString SecondarySettingsContent::title() const {
    return translate("secondary_display");
}

void SecondarySettingsContent::onShow() {
    // Screenshot access is granted outside the application.
    connect(&WindowManager::instance(), &WindowManager::lifecycleChanged, this,
            [this](AppLifecycleState state) {
                if (state == AppLifecycleState::resumed)
                    rebuild();
            });
    // Makes the first build, and connects the rows to the settings and the language.
    SettingsListPage::onShow();
}

QList<SettingsEntry> SecondarySettingsContent::buildItems() {
    const ConfigModel& config = Settings::instance().config();
    const int fanart = config.fanartDimLevel;
    const int delay = config.nowPlayingDimDelay;
    const int dockSlots = config.dockSlotCount;
    // A delay of 0 means that the panel never dims, so the darkness row is disabled then. The dock
    // slots count up to `kDockSlots` and start again at 1.
    return {
        described("now_playing_fanart_dim",
                  {.heading = translate("general"),
                   .chip = fanart > 0 ? QString::number(fanart) + '%' : translate("now_playing_dim_off"),
                   .action = storing(&Settings::updateFanartDimLevel, stepAfter(fanart, {0, 25, 50, 75}))}),
        described("screenshot_access", {.isOn = ScreenshotService::isAccessEnabled(),
                                        .action = ScreenshotService::openAccessSettings}),
        described("now_playing_dim_after",
                  {.heading = translate("secondary_section_now_playing"),
                   .chip = delay > 0 ? QString::number(delay) + 's' : translate("now_playing_dim_never"),
                   .action = storing(&Settings::updateNowPlayingDimDelay, stepAfter(delay, {1, 3, 5, 0}))}),
        described("now_playing_dim_darkness", {.chip = QString::number(config.nowPlayingDimLevel) + '%',
                                               .isDisabled = delay <= 0,
                                               .action = storing(&Settings::updateNowPlayingDimLevel,
                                                                 dimLevelAfter(config.nowPlayingDimLevel))}),
        described("now_playing_dock_enabled",
                  {.heading = translate("secondary_section_dock"),
                   .isOn = config.dockEnabled,
                   .action = storing(&Settings::updateDockEnabled, !config.dockEnabled)}),
        described("now_playing_dock_slots",
                  {.chip = QString::number(dockSlots),
                   .isDisabled = !config.dockEnabled,
                   .action = storing(&Settings::updateDockSlotCount,
                                     dockSlots < ConfigModel::kDockSlots ? dockSlots + 1 : 1)}),
    };
}

} // namespace lb
