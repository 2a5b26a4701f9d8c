#include "data/checkpoint.h"

#include "base/clock.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/sqlite_service.h"

namespace lb {
namespace {

/// Whether the fold left nothing of the journal behind: a reader still on an older state keeps the frames
/// after it.
QCoro::Task<bool> foldOnWorker(const QString& path) {
    try {
        const auto db = std::make_shared<DatabaseAdapter>(DatabaseAdapter::open(path));
        // Should it outlive the main connection, the files may be in the middle of being moved.
        db->leaveUntouchedOnClose();
        const auto job = [db] {
            const Row result = db->queryRow("PRAGMA wal_checkpoint(PASSIVE)").value_or(Row());
            return result.value("busy").toInt() == 0 && result.value("log") == result.value("checkpointed");
        };
        co_return co_await onWorker(job);
    } catch (const std::exception& error) {
        LoggerService::w("WAL checkpoint failed: " + errorText(error));
        co_return false;
    }
}

/// The main connection if it is still the one to `path`: it may have been closed meanwhile, or opened
/// elsewhere.
DatabaseAdapter* stillOpen(const QString& path) {
    DatabaseAdapter* db = SqliteService::openDatabase();
    return db && db->path() == path ? db : nullptr;
}

} // namespace

QCoro::Task<> SqliteService::checkpointOnWorker() {
    try {
        co_await foldOnWorker(getDatabase().path());
    } catch (const std::exception& error) {
        LoggerService::w("WAL checkpoint failed: " + errorText(error));
    }
}

QCoro::Task<> SqliteService::checkpointOnWorkerThenEmptyJournal() {
    const DatabaseAdapter* folded = openDatabase();
    if (!folded)
        co_return;
    const QString path = folded->path();
    co_await foldOnWorker(path);
    co_await Clock::delay(300ms);
    // What was written meanwhile is folded on a worker too: cutting the journal on this thread then only
    // folds what this thread wrote since, however large the library.
    if (!stillOpen(path) || !co_await foldOnWorker(path))
        co_return;
    try {
        if (DatabaseAdapter* db = stillOpen(path); db && !db->isInTransaction())
            db->emptyJournal();
    } catch (const std::exception& error) {
        LoggerService::w("WAL checkpoint failed: " + errorText(error));
    }
}

} // namespace lb
