#pragma once

#include "base/clock.h"
#include "models/game_model.h"

#include <optional>

namespace lb {

class GameListModel;

/// Has the active sync provider look at a game's saves. A failure is logged behind `failureText`.
QCoro::Task<> detectSaves(GameModel game, QString failureText);

/// Makes the selected game's backdrop, or else the system's logo, the application's background.
void publishBackground(const GameListModel& games);

/// What is looked up for the selected game: its saves, its description and its background.
class SelectionWork {
public:
    explicit SelectionWork(const GameListModel& games) : games(games) {}

    /// All of it, for a selection that has come to rest.
    void run();
    /// The part that keeps up with a run through the list.
    void updateBackground() const;
    void cancel() { saveDetection.stop(); }

    /// The selected game's, in the scraper's preferred language; none until it has been loaded.
    [[nodiscard]] std::optional<QString> localizedDescription() const;

private:
    void loadDescription(const GameModel& game);

    const GameListModel& games;
    Timer saveDetection;
    GameKey describedGame;
    std::optional<QString> description;
};

} // namespace lb
