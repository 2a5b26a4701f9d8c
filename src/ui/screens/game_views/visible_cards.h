#pragma once

#include "ui/screens/game_list/game_list_model.h"
#include "ui/screens/game_views/card_grid.h"

namespace lb {

/// The few cards of a grid that exist as items. A card that has scrolled out of sight is handed the next
/// game that comes in, so scrolling creates nothing.
///
/// It has the roles of `GameListModel`, and `gameRow` and `place`, the card's rectangle.
class VisibleCards : public QAbstractListModel {
public:
    VisibleCards(const GameListModel& games, const CardGrid& grid);

    void show(CardRange range);
    /// The grid's geometry has changed.
    void updatePlaces() { announce({0, grid.count()}, {kPlaceRole}); }

    [[nodiscard]] int rowCount(const QModelIndex& = {}) const override {
        return static_cast<int>(gameRows.size());
    }
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    static constexpr int kGameRowRole = Qt::UserRole + 100;
    static constexpr int kPlaceRole = kGameRowRole + 1;

    void announce(CardRange changed, const QList<int>& roles = {});
    void clear();

    const GameListModel& games;
    const CardGrid& grid;
    /// The game that each card shows.
    QList<int> gameRows;
};

} // namespace lb
