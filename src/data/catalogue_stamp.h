#pragma once

#include "data/database_adapter.h"
#include "data/json_config_service.h"

/// What the catalogue was last rebuilt from.
///
/// The rebuild writes nothing new when the definition files, the build that reads them and the rows it
/// decides by are as they were at the last rebuild, yet rewriting the catalogue takes longer than the rest
/// of the start before the window. So the rebuild stores a stamp of the files as read, and the next start
/// goes without it while the stamp still matches. Triggers wipe the stamp whenever anything but the rebuild
/// writes a table that the rebuild writes or decides by, such as the player's emulator choices or a repair
/// at opening, so that the next rebuild runs in full and does what it always did.
namespace lb::CatalogueStamp {

/// Creates the table and its triggers where they are missing.
void create(DatabaseAdapter& db);

/// Of these definitions, read by this build into this version of the tables.
[[nodiscard]] QString of(const SystemDefinitions& definitions);

/// Whether the catalogue was last rebuilt from definitions with this stamp, and nothing changed it since.
[[nodiscard]] bool matches(const DatabaseAdapter& db, const QString& stamp);

/// Within the rebuild's transaction, after its last write.
void store(DatabaseAdapter& db, const QString& stamp);

} // namespace lb::CatalogueStamp
