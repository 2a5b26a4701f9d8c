/*
 * Puts the system palette into the shared theme without animation when the screen is shown, then
 * again with animation each time the platform's brightness changes.
 */
#include "ui/screens/secondary/secondary_screen.h"

#include "platform/screen_info.h"
#include "ui/themes/palette_provider.h"
#include "ui/themes/theme.h"

namespace lb {
namespace {

void followBrightness(bool animated) {
    Theme::instance().setPalette(PaletteProvider::systemPalette(), animated);
}

} // namespace

void SecondaryScreen::onShow() {
    followBrightness(false);
    connect(&ScreenInfo::instance(), &ScreenInfo::brightnessChanged, this, [] { followBrightness(true); });
}

} // namespace lb
