/*
 * Keeps the name of the chosen palette and passes its colours to the Theme. The name is either a
 * palette id or kSystem, which is resolved from the platform's brightness each time it is needed.
 */
#include "ui/themes/palette_provider.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/user_config.h"
#include "platform/screen_info.h"
#include "ui/themes/theme.h"

namespace lb {

PaletteProvider::PaletteProvider() {
    // Must run first, since currentPalette() reads the name it loads.
    loadSavedPalette();
    Theme::instance().setPalette(currentPalette(), false);

    connect(&ScreenInfo::instance(), &ScreenInfo::brightnessChanged, this, [this] {
        // A palette chosen by id does not depend on the platform.
        if (name != kSystem)
            return;
        LoggerService::i("Platform brightness changed, updating system palette...");
        apply();
    });
}

const Palette& PaletteProvider::currentPalette() const {
    return name == kSystem ? systemPalette() : AppPalettes::getPaletteDataByName(name);
}

const Palette& PaletteProvider::systemPalette() {
    return AppPalettes::getPaletteDataByName(ScreenInfo::instance().isDark() ? "lbdark" : "lblight");
}

void PaletteProvider::setPalette(const QString& paletteName) {
    if (paletteName != kSystem && !AppPalettes::find(paletteName))
        return;

    name = paletteName;
    // A failed save is only logged: the new palette still applies for this run.
    try {
        SqliteService::updatePaletteName(name);
    } catch (const std::exception& error) {
        LoggerService::e("Error saving palette: " + errorText(error));
    }
    apply();
}

void PaletteProvider::loadSavedPalette() {
    try {
        // An id that is not in the table leaves the initial name in place.
        if (const QString stored = SqliteService::getPaletteName(); AppPalettes::find(stored))
            name = stored;
    } catch (const std::exception& error) {
        LoggerService::e("Error loading saved palette: " + errorText(error));
    }
}

void PaletteProvider::apply() {
    Theme::instance().setPalette(currentPalette(), true);
    notifyListeners();
}

} // namespace lb
