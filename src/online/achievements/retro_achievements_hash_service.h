#pragma once

#include "models/game_model.h"

#include <QCoroTask>

#include <functional>

namespace lb::RetroAchievementsHashService {

/// Whether the system's games are matched by their hash alone. Letter case is ignored.
[[nodiscard]] bool hasSpecificHashGenerator(const QString& systemFolderName);

/// The game's stored hash, or else one that is worked out on a worker and stored.
/// Empty when the file is missing or too large, and after a failure, which is logged.
/// Also empty when `isWanted` says no just before the file would be read.
[[nodiscard]] QCoro::Task<QString> generateHashForGame(GameModel game, std::function<bool()> isWanted = {});

} // namespace lb::RetroAchievementsHashService
