#pragma once

#include "data/system_catalogue.h"
#include "models/system_model.h"

namespace lb {
namespace SqliteService {

/// The systems that were detected or have games, and "favorites" while a game outside "music" is one.
/// Ordered by name; hidden ones are included.
[[nodiscard]] QList<SystemModel> getUserDetectedSystems(RomCounts counts = RomCounts::counted);

/// Replaces the detected systems by those of these folder names. A hidden name stays hidden.
void updateDetectedSystems(const QStringList& folderNames);

/// Changes nothing when the system is detected already.
void addDetectedSystem(const QString& systemId, const QString& actualFolderName);
void removeDetectedSystem(const QString& systemId);

/// Folder names, as they were detected.
[[nodiscard]] QSet<QString> getHiddenSystems();
void setSystemHidden(const QString& folderName, bool hidden);

} // namespace SqliteService

namespace SystemRepository {

/// `SqliteService::getUserDetectedSystems` without "android", after filling an empty catalogue.
[[nodiscard]] QList<SystemModel> getDetectedSystems(RomCounts counts = RomCounts::counted);

} // namespace SystemRepository
} // namespace lb
