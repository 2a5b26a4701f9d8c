#pragma once

#include "data/rom_folders.h"
#include "models/system_model.h"

namespace lb {

/// Whether a system, read with its game count, has a place in the library. One without games keeps it only
/// while it has a folder that is not searched recursively, so that the user can still switch that on.
[[nodiscard]] bool belongsInLibrary(const SystemModel& system, const RomFolders& folders);

/// Whether the system's rows are among the games that "all" lists and counts: not apps or music tracks, and
/// not the collections "all" and "favorites", which only gather the games of others.
[[nodiscard]] bool isAmongAllGames(const SystemModel& system);

/// The folder names of the catalogue's systems that belong in the library, "all" and "favorites" among them.
/// Throws `Error` when "all" is needed and the catalogue lacks it.
[[nodiscard]] QStringList librarySystems(const QList<SystemModel>& catalogue, const RomFolders& folders,
                                         bool hasFavorites);

} // namespace lb
