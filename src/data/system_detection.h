#pragma once

#include "data/rom_folders.h"
#include "models/system_model.h"

namespace lb::SqliteConfigService {

/// The whole catalogue; a failure is logged and gives none.
[[nodiscard]] QList<SystemModel> loadAvailableSystems();

/// The known systems that have a folder, in the order of their first one, whose name they carry.
/// Each one's files are counted on a worker, over all its folders and hidden ones included. Writes nothing.
[[nodiscard]] QCoro::Task<QList<SystemModel>> detectSystems(QList<SystemModel> knownSystems,
                                                            RomFolders folders);
/// The same, done here by a worker.
[[nodiscard]] QList<SystemModel> detectSystemsHere(const QList<SystemModel>& knownSystems,
                                                   const RomFolders& folders);

} // namespace lb::SqliteConfigService
