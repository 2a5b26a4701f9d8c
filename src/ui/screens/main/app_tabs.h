#pragma once

#include <span>

namespace lb {

class Screen;

/// One tab of the main screen.
struct AppTab {
    const char* name;
    /// Below "assets/images".
    const char* icon;
    /// Makes the content afresh each time the tab is chosen. It fills the window, beneath the header
    /// bar, and takes its own input layer with `AppNavigation::withTabSwitching`.
    Screen* (*createContent)();
};

inline constexpr int kSystemsTab = 0;

/// In the order of the header bar.
[[nodiscard]] std::span<const AppTab> appTabs();

} // namespace lb
