/*
 * Ties the pad's select button to confirm(), which the view can call too and which ends the
 * application.
 */
#include "ui/screens/root/restart_required_dialog.h"

#include "platform/window_manager.h"

namespace lb {

void RestartRequiredDialog::onShow() {
    takeInput("restart_required_dialog", {.onSelect = [this] { confirm(); }});
}

void RestartRequiredDialog::confirm() {
    WindowManager::instance().exitApplication();
}

} // namespace lb
