#pragma once

#include "base/clock.h"
#include "base/error.h"
#include "data/database_adapter.h"
#include "data/rom_folders.h"
#include "data/scan_summary.h"
#include "models/system_model.h"

#include <memory>
#include <stop_token>

namespace lb {

namespace SqliteDatabaseService {
class ScanPlanning;
class SystemListing;
} // namespace SqliteDatabaseService

struct ScanRequest {
    SystemModel system;
    RomFolders folders;
    bool ignoreHiddenFiles = true;
    /// Once this is stopped, the scan no longer touches the database.
    std::stop_token stop;
    /// The scan's reading, when it was begun ahead by `planSystemScan`.
    std::shared_ptr<SqliteDatabaseService::ScanPlanning> planning;
    /// Whether the summary counts the games added and removed: two counts of the system's rows.
    bool countsGames = true;
};

inline void throwIfScanStopped(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw Error("The scan was cancelled");
}

namespace SqliteDatabaseService {

inline constexpr Milliseconds kScanTimeLimit = 600s;

/// Brings one system's rows in line with its folders. Games that are found again keep all that the user
/// built up, and so do those in folders that cannot be read just now or are empty, as on a drive that is
/// not mounted yet.
///
/// Never throws. A failure, or the time limit, is logged, stops the scan and is given in the summary;
/// what was written until then stays.
QCoro::Task<ScanSummary> scanSystemRoms(ScanRequest request);

/// Begins the listing of a system's folders on a worker, which reads no row: it may run while another
/// system is written. Hand it to `planSystemScan` for the same request.
[[nodiscard]] std::shared_ptr<SystemListing> listSystem(const ScanRequest& request);

/// Begins the reading of a scan on a worker: the listing of the system's folders, unless `listing` has
/// begun it, and its stored rows. Put it into the request, and the scan then only writes. Its writing must
/// not have begun yet, and no row that the scan reads may change until it does, as between two systems of
/// a full scan.
[[nodiscard]] std::shared_ptr<ScanPlanning> planSystemScan(const ScanRequest& request,
                                                           std::shared_ptr<SystemListing> listing = {});

/// The same reading, done here by a worker on a read-only connection of its own. Gives none for a
/// system whose reading needs the UI thread, as one with Switch keys.
[[nodiscard]] std::shared_ptr<ScanPlanning> planSystemScanHere(const ScanRequest& request,
                                                               DatabaseAdapter& db);

} // namespace SqliteDatabaseService
} // namespace lb
