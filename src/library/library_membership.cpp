/*
 * Decides which systems the library shows, from their game counts and folders, with "all" and
 * "favorites" appended last under conditions of their own.
 */
#include "library/library_membership.h"

#include "base/error.h"

#include <algorithm>

namespace lb {

bool belongsInLibrary(const SystemModel& system, const RomFolders& folders) {
    return system.romCount > 0 || (!system.recursiveScan && !folders.pathsOf(system.id).isEmpty());
}

bool isAmongAllGames(const SystemModel& system) {
    // "steam" is not listed here: its games count among all games, though they alone do not bring
    // up "all" in `librarySystems`.
    static const QStringList others{"all", "favorites", "android", "music"};
    return !others.contains(system.folderName);
}

QStringList librarySystems(const QList<SystemModel>& catalogue, const RomFolders& folders,
                           bool hasFavorites) {
    const QStringList pseudoSystems{"android", "music", "steam"};
    const auto isInCatalogue = [&](const QString& name) {
        return std::ranges::find(catalogue, name, &SystemModel::folderName) != catalogue.end();
    };

    QStringList names;
    bool hasRealGames = false;
    for (const SystemModel& system : catalogue) {
        if (system.folderName == "all" || !belongsInLibrary(system, folders))
            continue;
        names.append(system.folderName);
        // A system kept only for its folder has no games yet, so it does not bring up "all"
        // either.
        hasRealGames |= system.romCount > 0 && !pseudoSystems.contains(system.folderName);
    }

    if (hasRealGames) {
        if (!isInCatalogue("all"))
            throw Error("System not found: all");
        names.append("all");
    }
    // Unlike "all", a missing "favorites" is passed over silently.
    if (hasFavorites && isInCatalogue("favorites"))
        names.append("favorites");
    return names;
}

} // namespace lb
