#pragma once

#include "base/byte_size.h"
#include "models/row.h"

namespace lb {

/// The account's storage, in bytes.
struct LuxSyncQuota {
    qint64 usedQuota = 0;
    qint64 totalQuota = 0;

    [[nodiscard]] static LuxSyncQuota fromJson(const Row& json);

    [[nodiscard]] QString usedQuotaFormatted() const { return formatBytes(usedQuota); }
    [[nodiscard]] QString totalQuotaFormatted() const { return formatBytes(totalQuota); }
};

/// One save file stored in the cloud.
struct LuxSyncFile {
    QString id;
    QString fileName;
    QString filePath;
    qint64 fileSize = 0;
    QString gameName;
    QDateTime createdAt = QDateTime::currentDateTime();
    /// Milliseconds since the epoch.
    std::optional<qint64> fileModifiedAtTimestamp;
    QString userId;
    /// The content's digest; empty when the service gives none.
    QString fileHash;

    /// Throws `Error` when the modification time is out of range.
    [[nodiscard]] static LuxSyncFile fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;

    [[nodiscard]] QString fileSizeFormatted() const { return formatBytes(fileSize); }
};

} // namespace lb
