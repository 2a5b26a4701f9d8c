#pragma once

#include "models/ordered_games.h"
#include "ui/screens/game_list/game_media.h"
#include "ui/widgets/screen.h"

namespace lb {

/// Runs through a list's games like a slot machine and stops on one. It starts nothing itself.
/// Push it as a modal dialog.
class RandomGameDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool revealed MEMBER revealed NOTIFY changed)

    // Of the game that is shown.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString systemName READ systemName NOTIFY changed)
    Q_PROPERTY(QString screenshot READ screenshot NOTIFY changed)
    Q_PROPERTY(QString wheel READ wheel NOTIFY changed)

public:
    /// `games` are listed under `system`. Without any, the dialog only says so.
    RandomGameDialog(OrderedGames games, SystemModel system);

    [[nodiscard]] bool isRevealed() const { return revealed; }
    [[nodiscard]] const GameModel& shownGame() const { return games[current]; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString systemName() const;
    [[nodiscard]] QString screenshot() const { return media.image(shownGame(), MediaType::kScreenshots); }
    [[nodiscard]] QString wheel() const { return media.image(shownGame(), MediaType::kWheels); }

    // Both are ignored during a spin.
    Q_INVOKABLE void play();
    Q_INVOKABLE void reroll();

signals:
    void changed();
    /// Comes after the dialog has closed.
    void picked(const lb::GameKey& game);

private:
    void onShow() override;
    void onLeave() override { timer.stop(); }

    void spin();
    void tick();
    [[nodiscard]] int draw() const;

    const OrderedGames games;
    SystemModel system;
    GameMedia media{system};
    int current = 0;
    int target = 0;
    int ticks = 0;
    bool revealed = false;
    Timer timer;
};

} // namespace lb
