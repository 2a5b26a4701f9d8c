#pragma once

#include "base/worker.h"
#include "data/rom_folders.h"
#include "models/system_model.h"

#include <memory>
#include <stop_token>

namespace lb {

namespace SqliteDatabaseService {
class ScanPlanning;
}

/// What a full scan reads before it writes anything: the ROM folders, the systems found in them, and the
/// plan of the first of those.
struct ScanReading {
    /// Every system as the reading found it, which the folders were matched against.
    QList<SystemModel> catalogue;
    RomFolders folders;
    /// In the order of their folders, each with the count of its files.
    QList<SystemModel> found;
    /// The reading of the first system's scan; none when it must be begun on the UI thread.
    std::shared_ptr<SqliteDatabaseService::ScanPlanning> firstPlanning;
};

/// The settings that a reading goes by. One made with others is of no use to a scan.
struct ScanReadingInputs {
    QStringList romFolders;
    bool ignoreHiddenFiles = true;

    bool operator==(const ScanReadingInputs&) const = default;
};

/// A scan's reading, begun on a worker ahead of the scan, as at start-up while the window is made. Writes
/// nothing; a scan that takes it must be the next thing to touch the ROM table.
class ScanReadingAhead : public BegunOnWorker<ScanReading> {
public:
    /// `catalogue` is every system, as the folders are matched against it.
    ScanReadingAhead(ScanReadingInputs inputs, QList<SystemModel> catalogue, QString databasePath,
                     std::stop_token stop);

    const ScanReadingInputs inputs;
};

} // namespace lb
