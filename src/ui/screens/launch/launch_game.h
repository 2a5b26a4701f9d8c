#pragma once

#include "models/game_model.h"
#include "models/system_model.h"

#include <QCoroTask>

#include <functional>

namespace lb {

class Screen;

/// Either may be left out, and neither is called once the screen that asked has left.
struct LaunchCallbacks {
    /// Called once, when the launch dialog has gone: after the game, after a failure, or after a click beside
    /// it.
    std::function<void()> onDialogClosed;
    /// Called before the user is told of the failure.
    std::function<void()> onLaunchFailed;
};

/// The one way for a screen to play a game: opens the launch dialog, starts the emulator of `system`, and
/// explains a failure in a dialog of its own. The caller's input returns by itself.
///
/// Completes when the emulator has been started, or when the failure dialog has been closed.
QCoro::Task<> launchGameWithDialog(Screen* caller, SystemModel system, GameModel game,
                                   LaunchCallbacks callbacks);

} // namespace lb
