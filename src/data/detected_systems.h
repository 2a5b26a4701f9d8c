#pragma once

#include "data/system_catalogue.h"
#include "models/system_model.h"

namespace lb {
namespace SqliteService {

/// The systems that were detected or have games, and "favorites" while a game outside "music" is one.
/// Ordered by name; hidden ones are included. A worker passes a connection of its own.
[[nodiscard]] QList<SystemModel> getUserDetectedSystems(RomCounts counts = RomCounts::counted);
[[nodiscard]] QList<SystemModel> getUserDetectedSystems(const DatabaseAdapter& db, RomCounts counts);

/// Replaces the detected systems by those of these folder names. A hidden name stays hidden.
void updateDetectedSystems(const QStringList& folderNames);

/// What `getUserDetectedSystems` would read, taken from `catalogue`, the whole of it as `getAllSystems` read
/// it with its counts since the games last changed. `hasFavorites` is whether a game outside "music" is one.
[[nodiscard]] QList<SystemModel> userDetectedSystemsOf(const QList<SystemModel>& catalogue,
                                                       bool hasFavorites);

/// Changes nothing when the system is detected already.
void addDetectedSystem(const QString& systemId, const QString& actualFolderName);
void removeDetectedSystem(const QString& systemId);

/// Folder names, as they were detected.
[[nodiscard]] QSet<QString> getHiddenSystems();
[[nodiscard]] QSet<QString> getHiddenSystems(const DatabaseAdapter& db);
void setSystemHidden(const QString& folderName, bool hidden);

} // namespace SqliteService

namespace SystemRepository {

/// `SqliteService::getUserDetectedSystems` without "android", after filling an empty catalogue.
[[nodiscard]] QList<SystemModel> getDetectedSystems(RomCounts counts = RomCounts::counted);
/// The same, counted, from a worker's connection to a database whose catalogue is not empty.
[[nodiscard]] QList<SystemModel> getDetectedSystems(const DatabaseAdapter& db);
/// The same, taken from a catalogue that is not empty: see `SqliteService::userDetectedSystemsOf`.
[[nodiscard]] QList<SystemModel> getDetectedSystems(const QList<SystemModel>& catalogue, bool hasFavorites);

} // namespace SystemRepository
} // namespace lb
