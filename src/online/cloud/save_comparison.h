#pragma once

#include "models/lux_sync_models.h"
#include "online/cloud/local_saves.h"
#include "online/cloud/sync_history.h"

namespace lb {

/// One save as this machine and the cloud hold it. At least one of them does.
struct SavePair {
    QString cloudPath;
    QString localPath;
    std::optional<LocalSave> local;
    std::optional<LuxSyncFile> cloud;
};

enum class SaveAction {
    none,
    upload,
    download,
    /// Both sides changed and this machine's is newer: the cloud's is backed up, then replaced.
    uploadOverConflict,
    /// Both sides changed and the cloud's is newer, or the local save is another account's: this machine's
    /// is backed up, then replaced.
    downloadOverConflict,
};

/// In lower case; empty when the server gave none.
[[nodiscard]] QString hashOf(const LuxSyncFile& file);

/// When the cloud's version was saved, in milliseconds since the epoch.
[[nodiscard]] qint64 modifiedAtOf(const LuxSyncFile& file);

/// Matches a game's local saves with its files among `cloudFiles`. `prefix` begins every cloud path of
/// the game's system.
[[nodiscard]] QList<SavePair> pairSaves(const LocalSaves& local, const QList<LuxSyncFile>& cloudFiles,
                                        const QString& prefix);

/// Which side changed is told by content, against the last sync; times only settle a conflict.
[[nodiscard]] SaveAction decideSaveAction(const SavePair& save, const std::optional<LastSync>& lastSync);

} // namespace lb
