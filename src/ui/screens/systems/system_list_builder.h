#pragma once

#include "models/system_info.h"

namespace lb {

/// The cards of the systems tab: the game played last, then the visible systems in their stored order.
[[nodiscard]] QList<SystemInfo> buildSystemsList();

/// The record under which every game is listed. It keeps the name and pictures of a detected "all".
[[nodiscard]] SystemModel createAllGamesSystem(const QList<SystemModel>& detected);

/// The system of the library with that folder name; "all" is always found.
[[nodiscard]] std::optional<SystemModel> findBrowsedSystem(const QString& folderName);

} // namespace lb
