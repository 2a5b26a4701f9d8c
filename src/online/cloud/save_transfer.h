#pragma once

#include "base/error.h"
#include "online/cloud/save_comparison.h"

#include <QCoroTask>

#include <functional>

namespace lb {

/// The folder of the user data that keeps the versions which a sync replaced.
inline constexpr auto kSaveBackupFolder = "save-backups";

/// The cloud has no room for the save.
struct QuotaExceededError : Error {
    using Error::Error;
};

/// One side changed since the two were compared; comparing them again settles it.
struct SaveChangedError : Error {
    using Error::Error;
};

struct SaveTransfer {
    SavePair save;
    /// The version that is replaced lost a conflict, and is kept for good.
    bool isConflict = false;
};

/// What the transfers of one sync share.
struct SyncRun {
    QString accountId;
    /// The ROM's file name.
    QString gameName;
    /// Whether that account is still signed in.
    std::function<bool()> isCurrent;
    /// Asked after each wait; false ends the transfer.
    std::function<bool()> mayMove;
    /// Told the folder that keeps the version which lost a conflict, once that is there.
    std::function<void(const QString&)> keptOtherVersion = [](const QString&) {};
};

/// How many versions that a download replaced are kept of each save, and how much room they may take
/// together. The newest is kept whatever its size.
inline constexpr int kKeptVersions = 10;
inline constexpr qint64 kKeptVersionBytes = 32 * 1024 * 1024;

// Both record what they moved as the file's last sync, and give false when they had to stop. A failure
// throws `Error`.

[[nodiscard]] QCoro::Task<bool> uploadSave(SaveTransfer transfer, SyncRun run);

/// Replaces nothing until all have arrived: a save may be several files, which only work together.
[[nodiscard]] QCoro::Task<bool> downloadSaves(QList<SaveTransfer> transfers, SyncRun run);

} // namespace lb
