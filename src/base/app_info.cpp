/*
 * Hands out the application's name, version and build number, the latter two from macros.
 */
#include "base/app_info.h"

namespace lb::AppInfo {

QString name() {
    return "Lanternbay";
}

QString version() {
    return LANTERNBAY_VERSION;
}

int buildNumber() {
    return LANTERNBAY_BUILD_NUMBER;
}

} // namespace lb::AppInfo
