#pragma once

#include "models/system_model.h"

namespace lb {

class DatabaseAdapter;

/// The system that a folder name stands for. Letter case is ignored; a system's own name comes first,
/// then an alias, then the own name without blanks.
[[nodiscard]] std::optional<SystemModel> findSystemByFolderName(const QList<SystemModel>& systems,
                                                                const QString& name);

/// Counting a system's games walks its part of an index over the whole ROM table: 20 ms among 250,000.
enum class RomCounts { counted, notCounted };

namespace SqliteService {

/// Brings the catalogue in line with the definition files, and keeps the result for the lookups by name.
QList<SystemModel> loadAndSyncSystems();

/// Makes the lookups by name read the tables again.
void forgetCatalogueCache();

/// Every system with its ROM count and the user's settings, ordered by name.
[[nodiscard]] QList<SystemModel> getAllSystems();

/// Like `getAllSystems`, but an empty catalogue is filled from the definition files.
[[nodiscard]] QList<SystemModel> loadSystemsFromDb();

/// The systems that meet an SQL condition on `app_systems s`, read as `getAllSystems` reads them.
[[nodiscard]] QList<SystemModel> readSystems(const DatabaseAdapter& db, const QString& condition = "1",
                                             const QVariantList& arguments = {},
                                             RomCounts counts = RomCounts::counted);

/// The system with its ROM count and the user's settings. See `findSystemByFolderName`.
/// Throws `Error` "System not found: <name>" when there is none or the lookup fails.
[[nodiscard]] SystemModel getSystemByFolderName(const QString& folderName);

[[nodiscard]] int getRomCountForSystem(const QString& systemId);

/// In lower case, without the dot. A worker passes a connection of its own.
[[nodiscard]] QSet<QString> getExtensionsForSystem(const QString& systemId);
[[nodiscard]] QSet<QString> getExtensionsForSystem(const DatabaseAdapter& db, const QString& systemId);

/// The extensions of every system that has any, by its folder name.
[[nodiscard]] QHash<QString, QSet<QString>> getSystemExtensionsMap();

} // namespace SqliteService

namespace SystemRepository {

/// None where `SqliteService::getSystemByFolderName` throws.
[[nodiscard]] std::optional<SystemModel> getSystemByFolderName(const QString& folderName);

/// `SqliteService::getAllSystems`, after filling an empty catalogue.
[[nodiscard]] QList<SystemModel> getAllSystems();

} // namespace SystemRepository
} // namespace lb
