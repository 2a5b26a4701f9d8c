/*
 * Keeps one panel on screen that matches the state of the library. Each change signal runs
 * choosePanel(), which picks the panel type, and showPanel() swaps the child only if the type
 * differs.
 */
#include "ui/screens/systems/system_content.h"

#include "library/sqlite_config_provider.h"
#include "ui/screens/systems/initial_setup_widget.h"
#include "ui/screens/systems/my_systems.h"
#include "ui/screens/systems/scan_panels.h"

namespace lb {

void SystemContent::onShow() {
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &SystemContent::choosePanel);
    choosePanel();
}

template <class Panel, class... Arguments>
void SystemContent::showPanel(Arguments&&... arguments) {
    // A panel of the wanted type stays, with its state; the new arguments are then ignored.
    if (qobject_cast<Panel*>(panel))
        return;
    dropChild(panel);
    panel = showChild<Panel>(std::forward<Arguments>(arguments)...);
    emit panelChanged();
}

void SystemContent::choosePanel() {
    if (!isShown())
        return;
    // Read before showPanel() can drop the browser; the next browser starts from this index.
    if (const auto* browser = qobject_cast<MySystems*>(panel))
        selectedIndex = browser->selectedIndex();

    const auto& library = SqliteConfigProvider::instance();
    // Tested first, so that a scan still under way is not shown as a failed one.
    const bool busy = library.isLoading() || library.pendingStartupScan() || library.isScanning();
    if (busy)
        showPanel<ScanProgressPanel>();
    else if (!library.scanCompleted())
        showPanel<ScanFailedPanel>();
    else if (library.hasDetectedSystems())
        showPanel<MySystems>(selectedIndex);
    else
        showPanel<InitialSetupWidget>();
}

} // namespace lb
