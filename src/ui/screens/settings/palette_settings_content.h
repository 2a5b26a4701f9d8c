#pragma once

#include "ui/screens/settings/settings_grid_page.h"

namespace lb {

/// A card for following the desktop, and one for each palette.
class PaletteSettingsContent : public SettingsGridPage {
public:
    PaletteSettingsContent() : SettingsGridPage("PaletteSettingsView") {}

    void selectItem(int index) override;
    void tapItem(int index) override;

private:
    void onShow() override;
    void rebuild();
};

} // namespace lb
