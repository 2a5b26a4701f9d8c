#pragma once

#include "models/game_model.h"

#include <vector>

namespace lb {

/// The one order of the game lists, for loading and for re-sorting: favourites first, then by the name that
/// is shown, whatever its case and script. Games with one first letter therefore stand together.
[[nodiscard]] bool comesBefore(const GameModel& a, const GameModel& b);

/// For a worker: room for `count` games, whose pages the free workers take from the system before the
/// caller fills them.
void reserveInParallel(QList<GameModel>& games, qsizetype count);

/// For a worker: the games of all `parts` as one list.
[[nodiscard]] QList<GameModel> inListOrder(std::vector<QList<GameModel>> parts);

} // namespace lb
