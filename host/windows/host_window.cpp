/*
 * Ties one engine to the life of a native window. Once the window exists, onCreated makes the view
 * controller, registers the plugins, adds the engine to the run loop and puts the view in the
 * window. From then on the engine sees each message before the base class does. Closing undoes
 * this through releaseViewController, which does nothing when there is no controller and so may be
 * called repeatedly.
 */
#include "windows/host_window.h"

#include <utility>

namespace lb::host {

HostWindow::HostWindow(HostRunLoop& runLoop, EngineProject project)
    : Win32Window(runLoop.embedder()), runLoop(runLoop), project(std::move(project)) {}

// The base destructor calls onDestroyed too, but virtual calls no longer reach this class by then,
// so the release has to happen here.
HostWindow::~HostWindow() {
    releaseViewController();
}

LRESULT HostWindow::handleMessage(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    intptr_t result = 0;
    // Null while the window is being created and once it is being destroyed; the base class then
    // handles messages alone.
    if (viewController &&
        embedder.handle_top_level_message(viewController, reinterpret_cast<uintptr_t>(handle), message,
                                          wparam, lparam, &result))
        return result;
    if (message == WM_FONTCHANGE && viewController)
        embedder.reload_system_fonts(embedder.get_engine(viewController));
    return Win32Window::handleMessage(handle, message, wparam, lparam);
}

bool HostWindow::onCreated() {
    if (!Win32Window::onCreated())
        return false;

    releaseViewController();
    const RECT area = clientArea();
    viewController = createViewController(embedder, area.right - area.left, area.bottom - area.top, project);
    if (!viewController)
        return false;

    LbEngine* engine = embedder.get_engine(viewController);
    LbView* view = embedder.get_view(viewController);
    if (!engine || !view)
        return false;

    registerPlugins(embedder, engine);
    runLoop.addEngine(engine);
    setContent(reinterpret_cast<HWND>(embedder.get_native_window(view)));
    return true;
}

void HostWindow::onDestroyed() {
    releaseViewController();
    Win32Window::onDestroyed();
}

void HostWindow::releaseViewController() {
    // Forgotten first: messages still arrive while the view is being destroyed.
    if (LbViewController* released = std::exchange(viewController, nullptr)) {
        // Before the controller is destroyed: the engine is looked up through it, and the loop
        // must not service an engine that is gone.
        runLoop.removeEngine(embedder.get_engine(released));
        embedder.destroy_view_controller(released);
    }
}

} // namespace lb::host
