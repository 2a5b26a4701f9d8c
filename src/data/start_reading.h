#pragma once

#include "models/config_model.h"
#include "models/system_model.h"

#include <QSet>

#include <memory>

namespace lb {

class DatabaseAdapter;

/// What the start reads from the database once the catalogue is in line with the definition files.
struct StartReading {
    /// As `SystemRepository::getAllSystems` gives them; never empty.
    QList<SystemModel> available;
    /// As `SqliteConfigService::loadConfig` gives them; never `loadFailed`.
    ConfigModel settings;
    /// As `SqliteService::getHiddenSystems` gives them.
    QSet<QString> hidden;
    /// As `SystemRepository::getDetectedSystems` gives them, in its order.
    QList<SystemModel> detected;
};

/// That reading, made on a worker while the window is made, which keeps the UI thread for 50-60 ms in
/// the check of the graphics driver. The start takes it only where it is provably what the writing
/// connection would read in its place; else that connection reads, as it would have anyway.
namespace StartReadingAhead {

/// Begins the reading on a worker, on a read-only connection of its own to the database of the user-data
/// folder. It reads nothing of a database that is yet to be made or upgraded. The returned object drops
/// a reading that nobody took, once the worker is done with it.
[[nodiscard]] std::shared_ptr<void> begin();

/// The reading begun ahead, once. Given only when it is done and is what `db` would read now: `db` is
/// the same file, with no transaction open, and the files of the database are those that were read, with
/// nothing committed to them since. Costs a few looks at those files, and never waits.
[[nodiscard]] std::optional<StartReading> take(const DatabaseAdapter& db);

/// For the journal moved aside by the opening, which a connection that had it open would never notice:
/// drops the reading, so that the start reads for itself.
void forget();

} // namespace StartReadingAhead
} // namespace lb
