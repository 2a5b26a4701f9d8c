/*
 * Asks Windows for the power status, and gives no level when the call fails, there is no battery
 * or the percentage is unknown.
 */
#include "platform/battery_level.h"

#include <windows.h>

namespace lb {

std::optional<int> readBatteryLevel(const std::filesystem::path&) {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status) || status.BatteryFlag == BATTERY_FLAG_NO_BATTERY ||
        status.BatteryLifePercent == BATTERY_PERCENTAGE_UNKNOWN)
        return std::nullopt;
    return status.BatteryLifePercent;
}

} // namespace lb
