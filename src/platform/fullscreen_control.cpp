/*
 * Reads and sets full screen on the host's frame once there is one, and on the window itself until
 * then.
 */
#include "platform/fullscreen_control.h"

#include "platform/host_frame.h"

#include <QWindow>

namespace lb {

bool FullscreenControl::isFullscreen() const {
    return frame ? frame->isFullscreen() : window.windowStates().testFlag(Qt::WindowFullScreen);
}

// On the window itself only the full-screen flag changes, so other states, such as maximized, are
// kept.
void FullscreenControl::setFullscreen(bool fullscreen) {
    if (frame)
        frame->setFullscreen(fullscreen);
    else
        window.setWindowStates(window.windowStates().setFlag(Qt::WindowFullScreen, fullscreen));
}

} // namespace lb
