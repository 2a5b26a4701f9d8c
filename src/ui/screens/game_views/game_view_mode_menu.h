#pragma once

namespace lb {

/// Opens the menu that chooses between the list, the grid and the carousel, and sets the cards' size and
/// style. It only writes settings; the views follow them.
void showGameViewModeMenu();

} // namespace lb
