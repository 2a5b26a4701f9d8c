/*
 * Builds the cards of the systems browser from two sources. A system's card copies its stored
 * fields and takes the folder name and color that `SystemModel` works out; a game's card fills the
 * same fields from the game and its media, and carries the game itself along.
 */
#include "models/system_info.h"

#include "models/hex_color.h"

namespace lb {
namespace {

// Has no alpha byte; `QColor` ignores alpha when built from a `QRgb`, so the color is opaque.
constexpr QRgb kRecentGameColor = 0x448AFF;

} // namespace

// "assets" is joined without a separator, so the icon path must start with a slash: "/a/b.png"
// gives "assets/a/b.png".
SystemInfo SystemInfo::fromSystemMetadata(const SystemModel& system) {
    return {
        .iconPath = "assets" + system.iconImage,
        .name = system.realName,
        .shortName = system.shortName,
        .folderName = system.folderName,
        .primaryFolderName = system.primaryFolderName(),
        .manufacturer = system.manufacturer,
        .launchDate = system.launchDate,
        .type = system.type,
        .numOfRoms = system.romCount,
        .color = system.colorAsColor(),
        .color1 = system.color1,
        .color2 = system.color2,
        .customBackgroundPath = system.customBackgroundPath,
        .customLogoPath = system.customLogoPath,
        .hideLogo = system.hideLogo,
        .imageVersion = system.imageVersion,
    };
}

SystemInfo SystemInfo::fromGameModel(const GameModel& game, const MediaFolder& media) {
    // Stands in for an empty folder name in both media lookups below.
    const QString systemFolder = game.systemFolderName.isEmpty() ? "unknown" : game.systemFolderName;
    return {
        .iconPath = "assets/images/icons/gamepad.png",
        .name = game.name.isEmpty() ? game.romname : game.name,
        .folderName = "recent_" + game.romname,
        .primaryFolderName = "recent_games",
        .numOfRoms = 1,
        .color = QColor(kRecentGameColor),
        .customBackgroundPath = game.getImagePath(systemFolder, MediaType::kFanarts, media),
        .gameLogoPath = game.getImagePath(systemFolder, MediaType::kWheels, media),
        .isRecentGame = true,
        .game = game,
    };
}

// None when the text cannot be read as a color; unlike `color`, it has no fallback.
std::optional<QColor> SystemInfo::color1AsColor() const {
    return parseHexColor(color1);
}

} // namespace lb
