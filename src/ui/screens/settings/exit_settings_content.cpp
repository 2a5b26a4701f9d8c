/*
 * Ends the program when item 0 is selected, first switching the computer off if the configuration
 * asks for it. A power-off that throws is logged, and the program still exits.
 */
#include "ui/screens/settings/exit_settings_content.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "library/sqlite_config_provider.h"
#include "platform/power_control.h"
#include "platform/window_manager.h"

namespace lb {

void ExitSettingsContent::selectItem(int index) {
    if (index != 0)
        return;
    try {
        if (SqliteConfigProvider::instance().config().bartopExitPoweroff)
            PowerControl::instance().powerOff();
    } catch (const std::exception& error) {
        LoggerService::e("OS-level shutdown attempt failed: " + errorText(error));
    }
    WindowManager::instance().exitApplication();
}

} // namespace lb
