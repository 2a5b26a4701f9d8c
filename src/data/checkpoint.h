#pragma once

#include <QCoroTask>

namespace lb::SqliteService {

/// Folds the journal into the main file on a worker. Left to itself, SQLite does that in the middle of some
/// later write, and the screens wait for the disk. It changes no data; a failure is only logged.
QCoro::Task<> checkpointOnWorker();

} // namespace lb::SqliteService
