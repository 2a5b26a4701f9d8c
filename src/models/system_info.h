#pragma once

#include "models/game_model.h"
#include "models/system_model.h"

namespace lb {

/// One card of the systems browser: a system, or a recently played game.
struct SystemInfo {
    QString iconPath;
    QString name;
    QString shortName;
    QString folderName;
    QString primaryFolderName;
    QString manufacturer;
    QString launchDate;
    QString type;
    int numOfRoms = 0;
    QColor color;
    QString color1;
    QString color2;
    QString customBackgroundPath;
    QString customLogoPath;
    QString gameLogoPath;
    bool hideLogo = false;
    int imageVersion = 0;
    bool isRecentGame = false;
    std::optional<GameModel> game;

    [[nodiscard]] static SystemInfo fromSystemMetadata(const SystemModel& system);

    /// The card's background and logo paths are always set, though the files need not exist.
    [[nodiscard]] static SystemInfo fromGameModel(const GameModel& game, const MediaFolder& media);

    [[nodiscard]] std::optional<QColor> color1AsColor() const;
};

} // namespace lb
