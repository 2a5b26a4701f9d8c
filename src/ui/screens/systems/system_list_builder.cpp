/*
 * Builds the card list of the systems tab from the library and the games database, and looks up
 * single systems by folder name. The folder name "all" has a record computed from the detected
 * systems, while "favorites" takes its count from the database. Nothing is cached here, so each
 * call reads the current state.
 */
#include "ui/screens/systems/system_list_builder.h"

#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/file_provider.h"
#include "library/library_membership.h"
#include "library/sqlite_config_provider.h"

#include <algorithm>

namespace lb {
namespace {

SystemInfo recentCard(const DatabaseGameModel& row) {
    GameModel game = GameModel::fromDatabaseModel(row);
    // Must come before romname is overwritten below, as it still needs the old value.
    if (game.name == row.filename)
        game.name = game.romname;
    // The game is launched from this record, and is known everywhere by its whole file name.
    game.romname = row.filename;

    SystemInfo card = SystemInfo::fromGameModel(game, FileProvider::instance().media());
    // A system that is no longer detected leaves the card with the colours it already has.
    if (const auto system = findBrowsedSystem(game.systemFolderName)) {
        card.color1 = system->color1;
        card.color2 = system->color2;
    }
    return card;
}

} // namespace

QList<SystemInfo> buildSystemsList() {
    const auto& library = SqliteConfigProvider::instance();
    const auto& games = SqliteDatabaseProvider::instance();

    QList<SystemInfo> items;
    for (const DatabaseGameModel& game :
         games.getRecentlyPlayedGames(library.config().hideRecentCard ? 0 : 1))
        items.append(recentCard(game));

    for (const SystemModel& system : library.detectedSystems()) {
        const bool isFavorites = system.folderName == "favorites";
        // Favorites without a single game get no card, even when they are not hidden.
        if (library.hiddenSystems().contains(system.folderName) ||
            (isFavorites && games.totalFavorites() == 0))
            continue;
        // The reference points into the list and holds only until the next append, so it is used
        // within this turn alone.
        SystemInfo& item = items.emplaceBack(SystemInfo::fromSystemMetadata(system));
        if (isFavorites)
            item.numOfRoms = games.totalFavorites();
        else if (system.folderName == "all")
            item.numOfRoms = library.totalGames();
    }
    return items;
}

SystemModel createAllGamesSystem(const QList<SystemModel>& detected) {
    SystemModel all{
        .id = "all",
        .folderName = "all",
        .realName = translate("all_systems"),
        .iconImage = "/images/icons/folder-bulk.png",
        .color = "#ff006a",
        .detected = true,
    };
    // Systems of 120 and 30 games that pass the test add 150; one that fails it adds nothing.
    for (const SystemModel& system : detected)
        if (isAmongAllGames(system))
            all.romCount += system.romCount;

    // Only the looks are taken over: the stored record's own romCount must not replace the sum.
    if (const auto base = std::ranges::find(detected, all.folderName, &SystemModel::folderName);
        base != detected.end()) {
        all.realName = base->realName;
        all.iconImage = base->iconImage;
        all.color = base->color;
        all.customBackgroundPath = base->customBackgroundPath;
        all.customLogoPath = base->customLogoPath;
        all.hideLogo = base->hideLogo;
        all.imageVersion = base->imageVersion;
    }
    return all;
}

std::optional<SystemModel> findBrowsedSystem(const QString& folderName) {
    const QList<SystemModel>& detected = SqliteConfigProvider::instance().detectedSystems();
    // Comes before the search, which would otherwise return a detected "all" without the summed
    // count.
    if (folderName == "all")
        return createAllGamesSystem(detected);
    const auto found = std::ranges::find(detected, folderName, &SystemModel::folderName);
    return found == detected.end() ? std::nullopt : std::optional(*found);
}

} // namespace lb
