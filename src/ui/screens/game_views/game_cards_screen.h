#pragma once

#include "ui/screens/game_list/system_games_list.h"

namespace lb {

/// What the grid and the carousel share: the page whose games they show, the footer's texts, and every
/// button but the directions.
class GameCardsScreen : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::SystemGamesList* list READ list CONSTANT)
    Q_PROPERTY(QString systemName READ systemName CONSTANT)

    // Of the selected game.
    Q_PROPERTY(QString title READ title NOTIFY selectionChanged)
    /// Empty unless the title hides it.
    Q_PROPERTY(QString fileName READ fileName NOTIFY selectionChanged)
    Q_PROPERTY(double rating READ rating NOTIFY selectionChanged)

public:
    GameCardsScreen(QString viewName, SystemGamesList& list);

    [[nodiscard]] SystemGamesList* list() const { return &owner; }
    [[nodiscard]] QString systemName() const { return shortNameOf(owner.system()); }
    [[nodiscard]] QString title() const { return titleOf(selectedGame()); }
    [[nodiscard]] QString fileName() const;
    [[nodiscard]] double rating() const { return selectedGame().rating; }

signals:
    void selectionChanged();
    /// The page has selected another row, as after a random pick or a change of order.
    void selectionImposed();

protected:
    void onShow() override;

    [[nodiscard]] GameListModel& games() const { return *owner.games(); }
    /// A game without any text while the list is empty.
    [[nodiscard]] const GameModel& selectedGame() const;
    [[nodiscard]] NavigationCallbacks pageActions() const;
    /// Selects a row without `selectionImposed`.
    void select(int row);

private:
    SystemGamesList& owner;
    int knownRow = 0;
};

} // namespace lb
