#pragma once

#include "input/gamepad_navigation.h"

/// What a tab's content can ask of the main screen. Nothing happens while there is none.
namespace lb::AppNavigation {

/// Both wrap round. The calling content has left by the time they return.
void nextTab();
void previousTab();

/// `callbacks`, with the shoulder buttons and Q and E switching tabs.
[[nodiscard]] NavigationCallbacks withTabSwitching(NavigationCallbacks callbacks = {});

/// Opens the sort and view menu, unless its button is hidden. Plays no sound.
void showSortDropdown();

} // namespace lb::AppNavigation
