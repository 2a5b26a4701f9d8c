/*
 * Keeps a pool of cards, each holding the row of one game, and answers data requests by asking the
 * game list for that row. A new range first reuses cards whose game lies outside it and adds a
 * card when none is spare, so the order of the cards is not the order of the games. Changes in the
 * list are passed on as changes of the cards that show the rows concerned.
 */
#include "ui/screens/game_views/visible_cards.h"

namespace lb {

VisibleCards::VisibleCards(const GameListModel& games, const CardGrid& grid) : games(games), grid(grid) {
    // Emptied before the rows go, so that no card keeps a row number that is gone or means another
    // game.
    connect(&games, &GameListModel::modelAboutToBeReset, this, &VisibleCards::clear);
    connect(&games, &GameListModel::rowsAboutToBeRemoved, this, &VisibleCards::clear);
    connect(&games, &GameListModel::rowsMoved, this, [this] { announce({0, this->games.count()}); });
    connect(&games, &GameListModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                // `last` is inclusive and the end of a CardRange is not: rows 3 to 5 become {3,
                // 6}.
                announce({first.row(), last.row() + 1}, roles);
            });
}

void VisibleCards::show(CardRange range) {
    for (int game = range.first; game < range.end; ++game) {
        if (gameRows.contains(game))
            continue;
        // With cards on 0, 1, 2, 3 and the range {2, 6}, game 4 takes the card of 0 and game 5
        // that of 1, leaving 4, 5, 2, 3.
        const auto spare = std::ranges::find_if(gameRows, [&](int row) { return !range.contains(row); });
        if (spare != gameRows.end()) {
            *spare = game;
            announce({game, game + 1});
        } else {
            beginInsertRows({}, rowCount(), rowCount());
            gameRows.append(game);
            endInsertRows();
        }
    }
}

void VisibleCards::announce(CardRange changed, const QList<int>& roles) {
    for (int card = 0; card < rowCount(); ++card)
        if (changed.contains(gameRows[card]))
            emit dataChanged(index(card), index(card), roles);
}

void VisibleCards::clear() {
    beginResetModel();
    gameRows.clear();
    endResetModel();
}

QVariant VisibleCards::data(const QModelIndex& index, int role) const {
    const int row = gameRows.value(index.row(), -1);
    if (role == kGameRowRole)
        return row;
    if (role == kPlaceRole)
        return grid.rectOf(row);
    return games.data(games.index(row), role);
}

QHash<int, QByteArray> VisibleCards::roleNames() const {
    QHash<int, QByteArray> names = games.roleNames();
    names.insert(kGameRowRole, "gameRow");
    names.insert(kPlaceRole, "place");
    return names;
}

} // namespace lb
