#pragma once

#include "models/media_folder.h"

#include <QCoroTask>

#include <optional>

namespace lb {

struct SwitchGame {
    QString filename;
    QString titleName;
};

struct GameToDelete {
    QString systemId;
    /// The system's folder under the media root.
    QString systemFolder;
    QString filename;
    QString romPath;
};

/// Games by file name, across all systems, as the cloud sync knows them. An empty text means none.
/// Database failures throw `Error`.
namespace GameRepository {

[[nodiscard]] std::optional<SwitchGame> findSwitchGameByTitleId(const QString& titleId);

/// The title id of the game with that file name (with or without a further extension), else of one
/// whose title name contains `gameTitle`.
[[nodiscard]] QString getTitleIdForGame(const QString& filename, const QString& gameTitle);

[[nodiscard]] QString getSystemFolderForGame(const QString& filename);

/// Deletes the ROM file, the game's rows, and those of its media files that no other game uses.
/// Throws `Error`, and keeps the game, when it has no system id or its file cannot be deleted.
QCoro::Task<> deleteGame(GameToDelete game, MediaFolder media);

} // namespace GameRepository
} // namespace lb
