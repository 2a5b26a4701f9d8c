#pragma once

#include <QString>

#include <optional>

namespace lb {

/// A save file as it was at its last sync. Times are milliseconds since the epoch.
struct SyncStateRow {
    QString filePath;
    qint64 localModifiedAt = 0;
    qint64 cloudUpdatedAt = 0;
    qint64 fileSize = 0;
    /// The MD5 digest in lower-case hexadecimal; empty when unknown.
    QString fileHash;

    bool operator==(const SyncStateRow&) const = default;
};

namespace SqliteService {

/// None for a file that was never synced, and after a failure, which is logged.
[[nodiscard]] std::optional<SyncStateRow> getSyncState(const QString& filePath);

/// Replaces what is stored for the file. A failure is only logged.
void saveSyncState(const SyncStateRow& state);

} // namespace SqliteService
} // namespace lb
