#include "online/cloud/sync_history.h"

namespace lb {
namespace {

/// Each sync is stored under the file's path, and again under this key. The two rows differ once another
/// account has synced other contents.
QString accountKey(const QString& path, const QString& accountId) {
    return "account " + accountId + ": " + path;
}

} // namespace

std::optional<LastSync> lastSyncOf(const QString& path, const QString& accountId) {
    const std::optional<SyncStateRow> latest = SqliteService::getSyncState(path);
    if (!latest)
        return std::nullopt;
    const std::optional<SyncStateRow> own = SqliteService::getSyncState(accountKey(path, accountId));
    return own && own->fileHash == latest->fileHash ? LastSync{*own} : LastSync{*latest, true};
}

void recordSync(const QString& path, const QString& accountId, const LocalSave& local,
                qint64 cloudModifiedAt) {
    for (const QString& key : {path, accountKey(path, accountId)}) {
        const SyncStateRow state{key, local.modifiedAt, cloudModifiedAt, local.size, local.hash};
        if (SqliteService::getSyncState(key) != state)
            SqliteService::saveSyncState(state);
    }
}

} // namespace lb
