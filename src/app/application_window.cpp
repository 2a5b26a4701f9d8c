// The window: full screen, the keyboard, and the screens that fill it.

#include "app/app_lifecycle_handler.h"
#include "app/application.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/user_config.h"
#include "input/keyboard.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "platform/fullscreen_control.h"
#include "ui/screens/main/app_screen.h"
#include "ui/screens/music/music_notification_listener.h"
#include "ui/screens/root/app_root.h"
#include "ui/screens/root/permission_check_wrapper.h"
#include "ui/screens/settings/user_data_relocation.h"
#include "ui/themes/palette_provider.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/fullscreen_notifier.h"
#include "ui/widgets/image_cache.h"

#include <QQuickWindow>

namespace lb {
namespace {

// Full screen is the default: a missing row or a missing value gives a null variant, which counts
// as true. A stored 1 gives true and a stored 0 gives false.
bool startsInFullscreen() {
    try {
        const QVariant stored = SqliteService::getUserConfig().value_or(Row()).value("is_fullscreen");
        return stored.isNull() || stored == 1;
    } catch (const std::exception& error) {
        // A failed read costs only the setting, not the start: it is logged and full screen is
        // used.
        LoggerService::w("Error loading fullscreen config: " + errorText(error));
        return true;
    }
}

/// For this run only: the stored setting stays as it is.
void toggleFullscreen() {
    // Takes the window's present state from FullscreenControl, not from the configuration, so
    // repeated presses alternate even when the stored value says otherwise.
    const bool fullscreen = !FullscreenControl::instance().isFullscreen();
    LoggerService::i(QString("Toggle fullscreen (Native): ") + (fullscreen ? "true" : "false"));
    applyFullscreen(fullscreen);
}

// Handed uncalled to PermissionCheckWrapper in showRoot, so the main screen and its two helpers
// are not built before the wrapper calls it.
Screen* createMainInterface() {
    auto* screen = new AppScreen;
    new AppLifecycleHandler(*screen);
    new MusicNotificationListener(*screen);
    return screen;
}

} // namespace

// The notifier is created before the first applyFullscreen, so it already exists when the mode is
// first set.
void Application::startFullscreen() {
    create<FullscreenNotifier>();
    applyFullscreen(startsInFullscreen());
    LoggerService::i("Window manager initialized");
}

void Application::startInput(QQuickWindow& window) {
    auto& keyboard = create<Keyboard>();
    keyboard.watch(&window);
    connect(&keyboard, &Keyboard::fullscreenToggleRequested, this, toggleFullscreen);
}

// Uses the LuxAssetsProvider that startOnline creates. The background, root and palette are
// created before the first page is pushed, so that page finds them in place.
void Application::showRoot(QQuickWindow& window) {
    create<SystemBackgroundProvider>();
    create<AppRoot>(window);
    create<PaletteProvider>();
    create<UserDataRelocation>();
    // The signal is used without a path, so the whole cache goes, unlike the single eviction in
    // startScrapers.
    connect(&LuxAssetsProvider::instance(), &LuxAssetsProvider::picturesReplaced, &ImageCache::instance(),
            &ImageCache::clear);
    Navigator::instance().push(new PermissionCheckWrapper(createMainInterface),
                               Navigator::Presentation::Page);
}

} // namespace lb
