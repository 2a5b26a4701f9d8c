/*
 * Folds the window's focus and minimised state into one lifecycle value. Window signals and
 * `frameChanged` all lead to `updateLifecycle`, which reads both afresh.
 */
#include "platform/window_manager.h"

#include "platform/host_frame.h"

#include <QCoreApplication>
#include <QWindow>

namespace lb {

WindowManager::WindowManager(QWindow& window) : mainWindow(window) {
    connect(&window, &QWindow::activeChanged, this, &WindowManager::updateLifecycle);
    connect(&window, &QWindow::windowStateChanged, this, &WindowManager::updateLifecycle);
}

void WindowManager::exitApplication() {
    if (frame)
        frame->close();
    else
        QCoreApplication::exit(0);
}

void WindowManager::updateLifecycle() {
    const bool minimized =
        frame ? frame->isMinimized() : mainWindow.windowStates().testFlag(Qt::WindowMinimized);
    // Minimised is tested first, so it wins even over an active window.
    const AppLifecycleState now = minimized               ? AppLifecycleState::hidden
                                  : mainWindow.isActive() ? AppLifecycleState::resumed
                                                          : AppLifecycleState::inactive;
    // The exchange stores the new state before the signal, so a slot that reads `lifecycleState`
    // agrees with its argument.
    if (now != std::exchange(state, now))
        emit lifecycleChanged(now);
}

} // namespace lb
