#pragma once

#include "base/app_wide.h"

class QWindow;

namespace lb {

class HostFrame;

/// Puts the main window into full screen and takes it out again.
class FullscreenControl : public AppWide<FullscreenControl> {
public:
    explicit FullscreenControl(QWindow& window) : window(window) {}
    virtual ~FullscreenControl() = default;

    /// The window's real state, whoever changed it.
    [[nodiscard]] virtual bool isFullscreen() const;
    virtual void setFullscreen(bool fullscreen);

    /// From now on acts on the host's window, which the main window has become a child of.
    void useFrame(HostFrame& hostFrame) { frame = &hostFrame; }

private:
    QWindow& window;
    HostFrame* frame = nullptr;
};

} // namespace lb
