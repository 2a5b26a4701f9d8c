#include "app/app_lifecycle_handler.h"

#include "audio/music_player_service.h"
#include "input/gamepad_navigation_manager.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "online/cloud/notification_service.h"

namespace lb {
namespace {

/// Pads are heard in the background too. Once the launch dialog has been clicked away, the presses that are
/// meant for the game would move through the list, change favourites and delete games.
void leavePadToRunningGame(AppLifecycleState state) {
    if (!GameService::instance().isSessionActive() || GameLaunchManager::instance().phase())
        return;
    if (state == AppLifecycleState::resumed)
        GamepadNavigationManager::reactivate();
    else
        GamepadNavigationManager::deactivateAll();
}

} // namespace

AppLifecycleHandler::AppLifecycleHandler(Screen& mainScreen) : QObject(&mainScreen), mainScreen(&mainScreen) {
    connect(&WindowManager::instance(), &WindowManager::lifecycleChanged, this,
            &AppLifecycleHandler::didChangeAppLifecycleState);
}

void AppLifecycleHandler::didChangeAppLifecycleState(AppLifecycleState state) {
    if (!mainScreen)
        return;
    leavePadToRunningGame(state);
    if (state == AppLifecycleState::resumed)
        resume();
    else if (state == AppLifecycleState::hidden)
        pause();
}

void AppLifecycleHandler::pause() {
    NotificationService::instance().suspend();
    MusicPlayerService::instance().appPaused();
}

QCoro::Task<> AppLifecycleHandler::resume() {
    const Screen::Guard shown = mainScreen;
    // A game that has ended is settled before anything else reacts.
    co_await GameService::instance().handleAppResumed();
    if (!shown)
        co_return;
    NotificationService::instance().connect();
    MusicPlayerService::instance().appResumed();
    co_await planWatcher.checkForDataUpdates();
}

} // namespace lb
