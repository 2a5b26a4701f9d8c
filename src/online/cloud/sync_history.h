#pragma once

#include "data/sync_state_rows.h"
#include "online/cloud/local_saves.h"

namespace lb {

/// A local file as it was when it last equalled a cloud file.
struct LastSync : SyncStateRow {
    /// That cloud file was in another account than the one asked about.
    bool byAnotherAccount = false;
};

/// None for a file that was never synced.
[[nodiscard]] std::optional<LastSync> lastSyncOf(const QString& path, const QString& accountId);

void recordSync(const QString& path, const QString& accountId, const LocalSave& local,
                qint64 cloudModifiedAt);

} // namespace lb
