#pragma once

#include <QCoroTask>

namespace lb::SqliteService {

/// Folds the journal into the main file on a worker. Left to itself, SQLite does that in the middle of some
/// later write, and the screens wait for the disk. It changes no data; a failure is only logged.
QCoro::Task<> checkpointOnWorker();

/// The same for a fold that nothing waits for, after the last write of a while; once it is done and the
/// screens have had their frames, what was written since is folded too, and if nothing is left the journal is
/// cut to nothing on this thread. Otherwise the journal would
/// stay as long as the fold left it until the next write, and a start after a crash would read all of it
/// back, and fold it in its first commit on the UI thread.
QCoro::Task<> checkpointOnWorkerThenEmptyJournal();

} // namespace lb::SqliteService
