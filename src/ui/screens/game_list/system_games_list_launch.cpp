#include "ui/screens/game_list/system_games_list.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/sqlite_database_provider.h"
#include "library/game_service.h"
#include "online/cloud/sync_manager.h"
#include "ui/screens/launch/launch_failed_dialog.h"
#include "ui/screens/launch/launch_game.h"
#include "ui/screens/music/music_library.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/image_cache.h"

namespace lb {
namespace {

/// Gives the emulator time to finish writing its saves.
constexpr Milliseconds kPostGameSyncDelay = 2s;

} // namespace

void SystemGamesList::playSelected() {
    if (!isShown() || !model.selectedGame() || launching || startPending ||
        GameService::instance().isSessionActive())
        return;
    if (music())
        music()->togglePlayback();
    else
        launch(*model.selectedGame());
}

QCoro::Task<> SystemGamesList::launch(GameModel game) {
    const SystemModel ownSystem = model.systemOf(game);
    if (isAggregateSystem(ownSystem) && !game.systemFolderName.isEmpty())
        LoggerService::w("Could not find system for folder: " + game.systemFolderName);

    const Guard shown = guard();
    playedGame = game;
    startPending = true;
    setLaunching(true);
    try {
        // No game starts whose saves nothing would look after.
        static_cast<void>(SyncManager::instance().requireActive());
        const LaunchCallbacks callbacks{
            .onDialogClosed = [this] { returnFromGame(); },
            .onLaunchFailed = [] { LoggerService::e("SystemGamesList: Game launch failed"); },
        };
        co_await launchGameWithDialog(this, ownSystem, game, callbacks);
    } catch (const std::exception& error) {
        LoggerService::e("Error launching game: " + errorText(error));
        if (shown) {
            returnFromGame();
            LaunchFailedDialog::showError(game, errorText(error));
        }
    }
    if (shown)
        startPending = false;
}

void SystemGamesList::setLaunching(bool on) {
    launching = on;
    video.setSuspended(on);
    updateContent();
    if (!on)
        return;

    // The memory is the emulator's while it runs.
    movement.reset();
    work.cancel();
    awaitingGames = true;
    model.release();
    ImageCache::instance().clear();
    SystemBackgroundProvider::instance().clear();
}

void SystemGamesList::returnFromGame() {
    if (!launching)
        return;
    expectGames();
    setLaunching(false);
    refreshAfterAbsence(*playedGame);
}

void SystemGamesList::onGameEnded() {
    // The dialog was clicked away, and the game has run without it.
    if (isShown() && !launching && playedGame)
        refreshAfterAbsence(*playedGame);
}

void SystemGamesList::onLifecycleChanged(AppLifecycleState state) {
    const bool backInList = state == AppLifecycleState::resumed && isShown() && shownContent == List;
    // The end of a game has just seen to all of this.
    if (backInList && !GameService::instance().isSessionActive() && !postGameSync.isActive())
        refreshAfterAbsence(*model.selectedGame());
}

void SystemGamesList::refreshAfterAbsence(GameModel game) {
    // Its notice reloads this list too, so the games are read once.
    SqliteDatabaseProvider::instance().refresh();
    postGameSync.once(kPostGameSyncDelay,
                      [game = std::move(game)] { detectSaves(game, "Post-game save sync failed: "); });
}

} // namespace lb
