#pragma once

#include "base/worker.h"
#include "data/sqlite_service.h"

namespace lb {

/// Runs `read(db)` on a worker, with a read-only connection of its own to the open database.
/// Call it on the UI thread. It throws at once when the database cannot be opened.
template <class Read>
[[nodiscard]] auto readOnWorker(Read read) {
    return onWorker([path = SqliteService::getDatabase().path(), read = std::move(read)] {
        DatabaseAdapter db = DatabaseAdapter::openReadOnly(path);
        return read(db);
    });
}

} // namespace lb
