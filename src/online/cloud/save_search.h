#pragma once

#include "models/game_model.h"
#include "models/system_model.h"
#include "online/cloud/local_saves.h"

namespace lb {

/// The file name that the library and the cloud know the game by, extension included.
[[nodiscard]] QString romFileNameOf(const GameModel& game);

/// Gathers from the catalogue and the user's settings where the game's saves may lie. UI thread only;
/// throws `Error` when the database cannot be read.
[[nodiscard]] SaveSearch prepareSaveSearch(const GameModel& game, const SystemModel& system,
                                           OperatingSystem os = hostOs());

} // namespace lb
