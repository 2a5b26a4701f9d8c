#pragma once

#include "base/clock.h"
#include "models/game_model.h"

namespace lb {

/// Syncs a game's saves before it starts and after it has ended, whichever screen it was started from and
/// whichever is shown by then.
class PlaySync : public QObject {
public:
    PlaySync();

private:
    QCoro::Task<> beforeLaunch(const GameModel& game);
    void syncEndedGames();

    /// Started, and not synced since.
    QList<GameModel> played;
    Timer afterPlay;
};

} // namespace lb
