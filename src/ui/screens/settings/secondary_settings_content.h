#pragma once

#include "ui/screens/settings/settings_list_page.h"

namespace lb {

/// How the now-playing panel of a second screen dims, and its app dock.
class SecondarySettingsContent : public SettingsListPage {
public:
    [[nodiscard]] QString title() const override;

private:
    void onShow() override;
    [[nodiscard]] QList<SettingsEntry> buildItems() override;
};

} // namespace lb
