#pragma once

#include "models/ordered_games.h"

namespace lb {

/// The entries of the carousel's letter bar: a star for the favourites, then one for each run of games
/// with the same first letter.
class LetterIndex {
public:
    LetterIndex() = default;
    explicit LetterIndex(const OrderedGames& games);

    [[nodiscard]] const QStringList& letters() const { return entries; }
    /// -1 for a game whose letter is not listed.
    [[nodiscard]] int entryOf(const GameModel& game) const;
    /// The first game with that entry's letter.
    [[nodiscard]] int firstRowOf(int entry) const {
        return firstRows.value(entries.indexOf(entries.value(entry)));
    }

private:
    QStringList entries;
    QList<int> firstRows;
};

} // namespace lb
