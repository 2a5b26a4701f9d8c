#pragma once

#include "support/journey/library_journey.h"
#include "ui/screens/settings/new_settings_screen.h"

namespace lb::test {

/// The fixture of a journey through the settings tab.
class SettingsJourney : public LibraryJourney {
protected:
    /// Opens the tab and clicks the menu's entry, such as "general". The menu keeps the focus.
    void openPage(const QString& id) {
        openTab("settings");
        journey.click("menu_" + id);
    }

    /// Like `openPage`, and moves the focus down to that row.
    void focusRow(const QString& id, int row) {
        openPage(id);
        journey.press(Qt::Key_Right);
        journey.press(Qt::Key_Down, row);
    }

    [[nodiscard]] NewSettingsScreen& settings() { return journey.waitForScreen<NewSettingsScreen>(); }
    [[nodiscard]] int focusedIndex() { return settings().content()->focusedIndex(); }
};

} // namespace lb::test
