#pragma once

#include "data/database_adapter.h"

/// The one writing connection to "data.sqlite". UI thread only. The queries of this namespace have
/// headers of their own, by topic; unless they say otherwise they let `SqliteError` through.
namespace lb::SqliteService {

/// The open database. The first call opens it in the user-data folder, creating, repairing or upgrading
/// it; when that throws, the next call tries again. Ask anew after a wait: it may have been closed.
[[nodiscard]] DatabaseAdapter& getDatabase();

/// The database if it is open; never opens it.
[[nodiscard]] DatabaseAdapter* openDatabase();

/// Closes the database if it is open, and forgets what was cached from it.
void closeDatabase();

} // namespace lb::SqliteService
