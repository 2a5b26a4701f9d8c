/*
 * Stores the focused index, capped at the last item, and signals only a real change.
 */
#include "ui/screens/settings/settings_page.h"

namespace lb {

void SettingsPage::focusItem(int index) {
    index = std::min(index, itemCount() - 1);
    if (std::exchange(focused, index) != index)
        emit focusChanged();
}

} // namespace lb
