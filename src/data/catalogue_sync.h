#pragma once

#include "data/json_config_service.h"

namespace lb::SqliteService {

/// Rewrites the catalogue tables from the definitions in one transaction, and gives their systems with
/// the catalogue's ids. A stored system that they do not name is deleted with its games, but only when
/// they are complete and not empty.
QList<SystemModel> syncSystems(const SystemDefinitions& definitions);

} // namespace lb::SqliteService
