#pragma once

#include "app/plan_watcher.h"
#include "platform/window_manager.h"
#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// Tells the services when the window is minimised and when it is back in front, for as long as the
/// main screen is shown.
class AppLifecycleHandler : public QObject {
public:
    /// The screen owns the handler.
    explicit AppLifecycleHandler(Screen& mainScreen);

private:
    void didChangeAppLifecycleState(AppLifecycleState state);
    void pause();
    QCoro::Task<> resume();

    Screen::Guard mainScreen;
    PlanWatcher planWatcher;
};

} // namespace lb
