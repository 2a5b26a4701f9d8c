#include "library/game_session_persistence.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "platform/preferences.h"

namespace lb {

bool GameSessionPersistence::consumeSkipStartupScan() {
    constexpr auto kPreference = "game_session_skip_startup_scan";
    try {
        const bool skip = Preferences::getBool(kPreference).value_or(false);
        if (skip)
            Preferences::remove(kPreference);
        return skip;
    } catch (const std::exception& error) {
        LoggerService::e("Error consuming skip startup scan flag: " + errorText(error));
        return false;
    }
}

} // namespace lb
