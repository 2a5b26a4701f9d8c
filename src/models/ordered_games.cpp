/*
 * Keeps the records in place and rearranges a list of indices into them. Moves touch only the
 * indices, while a removal changes both lists and renumbers, so that `order` stays a permutation
 * of the record places.
 */
#include "models/ordered_games.h"

#include <algorithm>
#include <numeric>

namespace lb {

// `records` is declared before `order`, so it is already filled when its size is read.
OrderedGames::OrderedGames(QList<GameModel> games) : records(std::move(games)), order(records.size()) {
    std::iota(order.begin(), order.end(), 0);
}

QList<GameModel> OrderedGames::toList() const {
    if (inGivenOrder)
        return records;
    return {begin(), end()};
}

void OrderedGames::move(qsizetype from, qsizetype to) {
    if (from == to)
        return;
    order.move(from, to);
    inGivenOrder = false;
}

void OrderedGames::removeAt(qsizetype row) {
    const int place = order.takeAt(row);
    records.removeAt(place);
    // With `order` 2, 0, 1, removing row 1 drops record 0 and leaves 1, 0. An unmoved list still
    // counts up from 0, so `inGivenOrder` stays valid.
    for (int& other : order) {
        if (other > place)
            --other;
    }
}

bool operator==(const OrderedGames& a, const QList<GameModel>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace lb
