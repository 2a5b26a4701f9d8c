#include "app/play_sync.h"

#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "online/cloud/sync_manager.h"

namespace lb {
namespace {

/// Gives the emulator time to finish writing its saves.
constexpr Milliseconds kSettleTime = 2s;

QCoro::Task<> syncSaves(GameModel game) {
    if (ISyncProvider* provider = SyncManager::instance().active())
        co_await provider->detectGameSaveFiles(game);
}

} // namespace

PlaySync::PlaySync() {
    GameLaunchManager::instance().setPreparation(
        [this](const GameModel& game) { return beforeLaunch(game); });
    // Repeats, because the emulator runs on when its session was dismissed.
    connect(&GameService::instance(), &GameService::sessionClosed, this,
            [this] { afterPlay.every(kSettleTime, [this] { syncEndedGames(); }); });
}

QCoro::Task<> PlaySync::beforeLaunch(const GameModel& game) {
    if (!played.contains(game))
        played.append(game);
    return syncSaves(game);
}

void PlaySync::syncEndedGames() {
    const GameService& games = GameService::instance();
    // The next game has begun already.
    if (games.isSessionActive() || GameLaunchManager::instance().phase() == GameLaunchPhase::launching)
        return;
    for (const GameModel& game : std::exchange(played, {})) {
        if (games.isEmulatorOpenFor(game.systemFolderName))
            played.append(game);
        else
            syncSaves(game);
    }
    if (played.isEmpty())
        afterPlay.stop();
}

} // namespace lb
