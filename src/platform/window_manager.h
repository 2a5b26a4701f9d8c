#pragma once

#include "base/app_wide.h"

#include <QObject>

class QWindow;

namespace lb {

class HostFrame;

enum class AppLifecycleState { resumed, inactive, hidden };

/// What happens to the main window, and the way out of the program.
class WindowManager : public QObject, public AppWide<WindowManager> {
    Q_OBJECT

public:
    explicit WindowManager(QWindow& window);

    [[nodiscard]] QWindow& window() const { return mainWindow; }

    /// Hidden while minimised, resumed while it has the focus.
    [[nodiscard]] AppLifecycleState lifecycleState() const { return state; }

    /// Ends the program with exit code 0.
    virtual void exitApplication();

    /// From now on watches and closes the host's window, which the main window has become a child of.
    void useFrame(HostFrame& hostFrame) { frame = &hostFrame; }
    /// To be called when that window was resized, minimised or restored.
    void frameChanged() { updateLifecycle(); }

signals:
    void lifecycleChanged(lb::AppLifecycleState state);

private:
    void updateLifecycle();

    QWindow& mainWindow;
    HostFrame* frame = nullptr;
    AppLifecycleState state = AppLifecycleState::resumed;
};

} // namespace lb
