#include "ui/screens/launch/launch_game.h"

#include "library/game_launch_manager.h"
#include "ui/screens/launch/game_launch_dialog.h"
#include "ui/screens/launch/launch_failed_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {

QCoro::Task<> launchGameWithDialog(Screen* caller, SystemModel system, GameModel game,
                                   LaunchCallbacks callbacks) {
    const Screen::Guard shown(caller);
    GameLaunchManager& manager = GameLaunchManager::instance();
    manager.beginSession();

    const QPointer dialog =
        Navigator::instance().push(new GameLaunchDialog(system, game), Navigator::Presentation::Dialog);
    QObject::connect(dialog, &Screen::closed, caller, [shown, onClosed = callbacks.onDialogClosed] {
        if (shown && onClosed)
            onClosed();
    });

    const GameLaunchResult result = co_await manager.launch(caller, system, game);
    if (result.success)
        co_return;
    if (dialog)
        dialog->close();
    if (!shown || result.isAbandoned())
        co_return;
    if (callbacks.onLaunchFailed)
        callbacks.onLaunchFailed();
    co_await LaunchFailedDialog::showFailure(game, result);
}

} // namespace lb
