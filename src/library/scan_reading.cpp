/*
 * Gathers on a worker what a scan needs to know before it writes: the ROM folders, the systems in
 * them, and the plan for the first system.
 */
#include "library/scan_reading.h"

#include "data/database_adapter.h"
#include "data/rom_scan.h"
#include "data/system_detection.h"

namespace lb {
namespace {

ScanReading readForScan(const ScanReadingInputs& inputs, const QList<SystemModel>& catalogue,
                        const QString& databasePath, const std::stop_token& stop) {
    ScanReading reading{.catalogue = catalogue};
    reading.folders = listRomFolders(inputs.romFolders, catalogue);
    reading.found = SqliteConfigService::detectSystemsHere(catalogue, reading.folders);
    // first() needs a list that is not empty. Without a system, or after a stop, firstPlanning
    // stays null and the rest of the reading is still returned.
    if (!reading.found.isEmpty() && !stop.stop_requested()) {
        // The worker opens a connection of its own, and a read-only one, so this reading cannot
        // change the database.
        DatabaseAdapter db = DatabaseAdapter::openReadOnly(databasePath);
        const ScanRequest first{reading.found.first(), reading.folders, inputs.ignoreHiddenFiles, stop};
        reading.firstPlanning = SqliteDatabaseService::planSystemScanHere(first, db);
    }
    return reading;
}

} // namespace

// The base is initialised before the member, so the lambda must copy `inputs`: moving it there
// would leave the member empty. The other arguments have no later use and are moved.
ScanReadingAhead::ScanReadingAhead(ScanReadingInputs inputs, QList<SystemModel> catalogue,
                                   QString databasePath, std::stop_token stop)
    : BegunOnWorker([inputs, catalogue = std::move(catalogue), databasePath = std::move(databasePath),
                     stop = std::move(stop)] { return readForScan(inputs, catalogue, databasePath, stop); }),
      inputs(std::move(inputs)) {}

} // namespace lb
