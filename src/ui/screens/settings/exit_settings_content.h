#pragma once

#include "ui/screens/settings/settings_page.h"

namespace lb {

/// The one button that ends the program, and on an arcade cabinet switches the computer off.
class ExitSettingsContent : public SettingsPage {
    Q_OBJECT

public:
    ExitSettingsContent() : SettingsPage("ExitSettingsView") {}

    [[nodiscard]] int itemCount() const override { return 1; }
    void selectItem(int index) override;
};

} // namespace lb
