/*
 * Holds the last full-screen state that was set and tells listeners when it changes;
 * applyFullscreen() calls the platform first, so that listeners run after the switch has been
 * requested.
 */
#include "ui/widgets/fullscreen_notifier.h"

#include "base/logger_service.h"
#include "platform/fullscreen_control.h"

namespace lb {

void FullscreenNotifier::notifyFullscreenChanged(bool isFullscreen) {
    if (std::exchange(fullscreen, isFullscreen) == isFullscreen)
        return;
    LoggerService::i(QString("FullscreenNotifier: Fullscreen changed to ") + (fullscreen ? "true" : "false"));
    notifyListeners();
}

void applyFullscreen(bool fullscreen) {
    FullscreenControl::instance().setFullscreen(fullscreen);
    FullscreenNotifier::instance().notifyFullscreenChanged(fullscreen);
}

} // namespace lb
