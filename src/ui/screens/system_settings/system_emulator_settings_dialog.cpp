/*
 * Opens a system's settings as a set of child tabs and sends the keys to the one that is showing.
 * The tabs are created together from one stored record before input is taken, so the key handlers
 * always have a tab to call. Changing tab only moves an index and emits `tabChanged`, on which the
 * view reads `tab` again.
 */
#include "ui/screens/system_settings/system_emulator_settings_dialog.h"

#include "base/wrap_index.h"
#include "data/system_catalogue.h"
#include "ui/screens/system_settings/system_appearance_tab.h"
#include "ui/screens/system_settings/system_emulators_tab.h"
#include "ui/screens/system_settings/system_general_tab.h"

namespace lb {

void SystemEmulatorSettingsDialog::onShow() {
    // The opener's record may lack the user's switches, as the one of "all" does.
    SystemModel stored = SystemRepository::getSystemByFolderName(system.folderName).value_or(system);
    // Keeps the name the dialog was opened with, so the tabs agree with `systemName`.
    stored.realName = system.realName;

    addTab("general", showChild<SystemGeneralTab>(stored));
    // Without this tab the appearance tab has index 1 rather than 2, so no code may count on fixed
    // indices. The tab is handed `stepTab` so that its core menu can change tabs too.
    if (hasOwnRoms(system))
        addTab("emulators", showChild<SystemEmulatorsTab>(stored, [this](int step) { stepTab(step); }));
    addTab("appearance", showChild<SystemAppearanceTab>(stored));

    takeInput("system_emulator_settings_dialog",
              {.onSelect = [this] { tab()->activate(tab()->selectedIndex()); },
               .onBack = [this] { close(); },
               .onNavigateUp = [this] { tab()->moveSelection(-1); },
               .onNavigateDown = [this] { tab()->moveSelection(1); },
               .onPreviousTab = [this] { stepTab(-1); },
               .onNextTab = [this] { stepTab(1); }});
}

// Both lists grow together, so a key and its tab share an index.
void SystemEmulatorSettingsDialog::addTab(const QString& key, SystemSettingsTab* added) {
    tabKeys.append(key);
    tabs.append(added);
}

// The index must be within `tabs`. Outside it `tab()` is null, and the key handlers call through
// it unchecked.
void SystemEmulatorSettingsDialog::showTab(int index) {
    currentTab = index;
    emit tabChanged();
}

void SystemEmulatorSettingsDialog::stepTab(int step) {
    const int count = static_cast<int>(tabs.size());
    // With three tabs, a step of 1 from index 2 gives 3, which wraps to 0.
    showTab(wrapIndex(currentTab + step, count));
}

} // namespace lb
