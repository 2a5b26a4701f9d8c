#include "data/checkpoint.h"

#include "base/clock.h"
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

QCoro::Task<> SqliteService::checkpointOnWorkerThenEmptyJournal() {
    const DatabaseAdapter* folded = openDatabase();
    const QString path = folded ? folded->path() : QString();
    co_await checkpointOnWorker();
    co_await Clock::delay(300ms);
    try {
        // Unless it was closed meanwhile, or opened elsewhere.
        if (DatabaseAdapter* db = openDatabase(); db && db->path() == path && !db->isInTransaction())
            db->emptyJournal();
    } catch (const std::exception& error) {
        LoggerService::w("WAL checkpoint failed: " + errorText(error));
    }
}

} // namespace lb
