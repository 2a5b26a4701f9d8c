#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"

namespace lb {

/// The full-screen state as the application last set it.
class FullscreenNotifier : public ChangeNotifier, public AppWide<FullscreenNotifier> {
public:
    [[nodiscard]] bool isFullscreen() const { return fullscreen; }

    /// Logs and notifies only when the state differs from the one held.
    void notifyFullscreenChanged(bool isFullscreen);

private:
    bool fullscreen = false;
};

/// Switches the window and tells the notifier. Stores nothing.
void applyFullscreen(bool fullscreen);

} // namespace lb
