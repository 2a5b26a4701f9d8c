/*
 * Passes requests to the host's app channel and turns an exception from it into a logged failure
 * value.
 */
#include "library/android_service.h"

#include "base/error.h"
#include "base/logger_service.h"

namespace lb::AndroidService {
namespace {

// Appears only in the error text.
constexpr auto kChannel = "com.quartzmill.lanternbay/game";

AppsChannel& channelFor(const QString& method) {
    if (!AppsChannel::exists())
        throw Error("This host does not implement " + method + " on " + kChannel);
    return AppsChannel::instance();
}

} // namespace

bool launchPackage(const QString& packageName) {
    // Fetched outside the `try`, so that the error for a missing channel reaches the caller
    // instead of becoming false.
    AppsChannel& channel = channelFor("launchPackage");
    try {
        return channel.launchPackage(packageName);
    } catch (const std::exception& error) {
        LoggerService::e("Failed to launch package: '" + errorText(error) + "'.");
        return false;
    }
}

// An empty result can come from the channel itself or from a failure; only the log tells them
// apart.
std::optional<QByteArray> getAppIcon(const QString& packageName) {
    AppsChannel& channel = channelFor("getAppIcon");
    try {
        return channel.getAppIcon(packageName);
    } catch (const std::exception& error) {
        LoggerService::e("Failed to get app icon: '" + errorText(error) + "'.");
        return std::nullopt;
    }
}

} // namespace lb::AndroidService
