/*
 * Moves the highlight through cards laid out in rows, working only with the index, the item count
 * and the current number of columns. The last row may be short, and the wrapping allows for that.
 */
#include "ui/screens/settings/settings_grid_page.h"

#include "ui/widgets/responsive.h"

namespace lb {
namespace {

int columns() {
    return Responsive::getThemesCrossAxisCount();
}

} // namespace

void SettingsGridPage::navigateUp() {
    const int index = focusedIndex();
    // With 3 columns and 8 cards, up from card 1 has (7 - 1) / 3 = 2 rows below and lands on 7;
    // from card 2 it has 1 and lands on 5.
    const int rowsBelow = (itemCount() - 1 - index) / columns();
    focusItem(index >= columns() ? index - columns() : index + rowsBelow * columns());
}

void SettingsGridPage::navigateDown() {
    const int below = focusedIndex() + columns();
    // Past the last row, the remainder is the same column in the top row: 6 + 3 = 9 gives 0.
    focusItem(below < itemCount() ? below : below % columns());
}

void SettingsGridPage::navigateLeft() {
    if (focusedIndex() % columns() == 0)
        releaseFocus();
    else
        focusItem(focusedIndex() - 1);
}

void SettingsGridPage::navigateRight() {
    const int rowStart = focusedIndex() - focusedIndex() % columns();
    const int next = focusedIndex() + 1;
    focusItem(next < std::min(rowStart + columns(), itemCount()) ? next : rowStart);
}

void SettingsGridPage::followChoice(int index) {
    if (contentFocused())
        focusItem(index);
}

} // namespace lb
