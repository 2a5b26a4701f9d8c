#pragma once

#include "ui/screens/settings/settings_list_page.h"

namespace lb {

/// A switch for each entry of the systems browser, on while the entry is shown.
class SystemsSettingsContent : public SettingsListPage {
public:
    [[nodiscard]] QString title() const override;
    [[nodiscard]] QString subtitle() const override;
    void selectItem(int index) override;

private:
    [[nodiscard]] QList<SettingsEntry> buildItems() override;
};

} // namespace lb
