#include "app/plugins.h"

#include "i18n/localization_service.h"
#include "platform/battery.h"
#include "platform/fullscreen_control.h"
#include "platform/gamepads.h"
#include "platform/keyring_secure_storage.h"
#include "platform/power_control.h"
#include "platform/screen_info.h"
#include "platform/url_opener.h"
#include "platform/window_manager.h"

#include <array>

namespace lb {
namespace {

template <class Service>
std::shared_ptr<void> install([[maybe_unused]] QWindow& window) {
    if (Service::exists())
        return nullptr;
    if constexpr (std::is_constructible_v<Service, QWindow&>)
        return std::make_shared<Service>(window);
    else
        return std::make_shared<Service>();
}

/// The ways out of the program include switching the computer off.
std::shared_ptr<void> installWindowManager(QWindow& window) {
    return std::make_shared<std::array<std::shared_ptr<void>, 2>>(
        std::array{install<WindowManager>(window), install<PowerControl>(window)});
}

std::shared_ptr<void> nothingToInstall(QWindow&) {
    return nullptr;
}

constexpr std::array kPlugins{
    Plugin{QLatin1String("battery"), install<Battery>},
    Plugin{QLatin1String("localization"), install<LocalizationService>},
    Plugin{QLatin1String("secure_storage"), install<KeyringSecureStorage>},
    Plugin{QLatin1String("fullscreen"), install<FullscreenControl>},
    // The video player is too heavy for the start; the first preview loads it.
    Plugin{QLatin1String("video_playback"), nothingToInstall},
    Plugin{QLatin1String("gamepads"), install<Gamepads>},
    // A desktop asks no permission to read the user's files.
    Plugin{QLatin1String("permissions"), nothingToInstall},
    Plugin{QLatin1String("screen_info"), install<ScreenInfo>},
    Plugin{QLatin1String("url_opener"), install<UrlOpener>},
    Plugin{QLatin1String("window_manager"), installWindowManager},
};

} // namespace

std::span<const Plugin> plugins() {
    return kPlugins;
}

} // namespace lb
