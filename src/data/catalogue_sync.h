#pragma once

#include "data/json_config_service.h"

namespace lb::SqliteService {

/// Rewrites the catalogue tables from the definitions in one transaction, and gives their systems with
/// the catalogue's ids. A stored system that they do not name is deleted with its games, but only when
/// they are complete and not empty.
QList<SystemModel> syncSystems(const SystemDefinitions& definitions);

/// What `syncSystems` would give, without writing, when it last ran on the same definitions and nothing
/// has changed the catalogue since. None when it must run.
[[nodiscard]] std::optional<QList<SystemModel>> systemsAsSynced(const SystemDefinitions& definitions);

} // namespace lb::SqliteService
