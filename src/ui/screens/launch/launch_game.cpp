#include "ui/screens/launch/launch_game.h"

#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "ui/screens/launch/game_launch_dialog.h"
#include "ui/screens/launch/launch_failed_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

QCoro::Task<> reportFailure(QPointer<Screen> dialog, Screen::Guard shown, GameModel game,
                            GameLaunchResult result, std::function<void()> onLaunchFailed) {
    if (dialog)
        dialog->close();
    if (!shown || result.isAbandoned())
        co_return;
    if (onLaunchFailed)
        onLaunchFailed();
    co_await LaunchFailedDialog::showFailure(game, result);
}

/// An emulator that ends with an error in its first seconds has been started, and yet the game has not:
/// that comes later than the launch's answer, until the play ends.
void reportFailureAfterStart(QPointer<Screen> dialog, const Screen::Guard& shown, const GameModel& game,
                             const std::function<void()>& onLaunchFailed) {
    GameService& service = GameService::instance();
    // A game started over a running one ends that one's play without a word, and its watch with it.
    static QPointer<QObject> watch;
    delete watch;
    watch = new QObject(&service);
    QObject::connect(&service, &GameService::launchFailed, watch,
                     [dialog, shown, game, onLaunchFailed](const GameLaunchResult& failure) {
                         reportFailure(dialog, shown, game, failure, onLaunchFailed);
                     });
    QObject::connect(&service, &GameService::sessionClosed, watch, &QObject::deleteLater);
}

} // namespace

QCoro::Task<> launchGameWithDialog(Screen* caller, SystemModel system, GameModel game,
                                   LaunchCallbacks callbacks) {
    const Screen::Guard shown(caller);
    GameLaunchManager& manager = GameLaunchManager::instance();
    manager.beginSession();

    const QPointer<Screen> dialog =
        Navigator::instance().push(new GameLaunchDialog(system, game), Navigator::Presentation::Dialog);
    QObject::connect(dialog, &Screen::closed, caller, [shown, onClosed = callbacks.onDialogClosed] {
        if (shown && onClosed)
            onClosed();
    });

    const GameLaunchResult result = co_await manager.launch(caller, system, game);
    if (result.success)
        reportFailureAfterStart(dialog, shown, game, callbacks.onLaunchFailed);
    else
        co_await reportFailure(dialog, shown, game, result, callbacks.onLaunchFailed);
}

} // namespace lb
