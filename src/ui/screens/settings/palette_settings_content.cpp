/*
 * Shows a card for the system's look and one for each palette, and hands the id of a chosen card
 * to `PaletteProvider`. The selected mark is read back from the provider at each rebuild and is
 * not set by the choice itself.
 */
#include "ui/screens/settings/palette_settings_content.h"

#include "audio/sfx_service.h"
#include "i18n/translation.h"
#include "platform/screen_info.h"
#include "ui/themes/palette_provider.h"

namespace lb {

void PaletteSettingsContent::selectItem(int index) {
    if (index < 0 || index >= itemCount())
        return;
    // A copy, since a change of palette can rebuild the cards while it is being set.
    const QString name = cards.items()[index].id;
    PaletteProvider::instance().setPalette(name);
    followChoice(index);
}

void PaletteSettingsContent::tapItem(int index) {
    SfxService::instance().playEnterSound();
    selectItem(index);
}

void PaletteSettingsContent::onShow() {
    connect(&PaletteProvider::instance(), &ChangeNotifier::changed, this, &PaletteSettingsContent::rebuild);
    // The first card previews the palette that the system's brightness calls for, so it must
    // follow that too.
    connect(&ScreenInfo::instance(), &ScreenInfo::brightnessChanged, this, &PaletteSettingsContent::rebuild);
    rebuild();
}

void PaletteSettingsContent::rebuild() {
    QList<SettingsCard> items{
        {.id = PaletteProvider::kSystem,
         .label = translate("system_theme"),
         .preview = PaletteProvider::systemPalette().id},
    };
    for (const Palette& palette : AppPalettes::all())
        items << SettingsCard{.id = palette.id, .label = palette.displayName, .preview = palette.id};
    for (SettingsCard& card : items)
        card.isSelected = card.id == PaletteProvider::instance().paletteName();
    cards.setItems(items);
}

} // namespace lb
