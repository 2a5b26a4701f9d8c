#pragma once

#include "engine_project.h"
#include "windows/host_run_loop.h"
#include "windows/win32_window.h"

namespace lb::host {

/// The main window: it starts an engine when it opens, shows the engine's view, and shuts the engine
/// down when it closes.
class HostWindow : public Win32Window {
public:
    /// The loop must outlive the window.
    HostWindow(HostRunLoop& runLoop, EngineProject project);
    ~HostWindow() override;

private:
    LRESULT handleMessage(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool onCreated() override;
    void onDestroyed() override;

    void releaseViewController();

    HostRunLoop& runLoop;
    EngineProject project;
    LbViewController* viewController = nullptr;
};

} // namespace lb::host
