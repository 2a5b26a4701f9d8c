#include "data/checkpoint.h"

#include "base/logger_service.h"
#include "base/worker.h"
#include "data/sqlite_service.h"

namespace lb {

QCoro::Task<> SqliteService::checkpointOnWorker() {
    try {
        const auto db = std::make_shared<DatabaseAdapter>(DatabaseAdapter::open(getDatabase().path()));
        // Should it outlive the main connection, the files may be in the middle of being moved.
        db->leaveUntouchedOnClose();
        const auto job = [db] { db->execute("PRAGMA wal_checkpoint(PASSIVE)"); };
        co_await onWorker(job);
    } catch (const std::exception& error) {
        LoggerService::w("WAL checkpoint failed: " + errorText(error));
    }
}

} // namespace lb
