#pragma once

#include "models/lux_sync_models.h"
#include "online/cloud/cloud_api.h"

namespace lb {

/// A save on its way to the cloud.
struct SaveUpload {
    QString cloudPath;
    QString gameName;
    QByteArray contents;
    QString hash;
    /// Milliseconds since the epoch.
    qint64 modifiedAt = 0;
    /// The digest of the version that this one replaces; empty for a new file. The server refuses the upload
    /// when it holds another, so that two machines cannot overwrite each other unseen.
    QString baseHash;
};

/// The client of the sync API. It keeps no state, and nothing here throws.
namespace LuxSyncService {

inline constexpr int kStatusChangedMeanwhile = 409;
inline constexpr int kStatusQuotaExceeded = 413;

/// The account's files whose path begins with `prefix`.
[[nodiscard]] QCoro::Task<CloudAnswer<QList<LuxSyncFile>>> listFiles(QString prefix = {});

/// Asks whether the upload would be taken, without sending its contents.
[[nodiscard]] QCoro::Task<CloudResult> checkFile(SaveUpload save);

[[nodiscard]] QCoro::Task<CloudAnswer<LuxSyncFile>> uploadFile(SaveUpload save);

/// Puts the file at `path` once it has arrived whole, with the size and digest of its record.
[[nodiscard]] QCoro::Task<CloudResult> downloadFile(LuxSyncFile file, QString path);

[[nodiscard]] QCoro::Task<CloudResult> deleteFile(QString id);
[[nodiscard]] QCoro::Task<CloudAnswer<LuxSyncQuota>> getQuota();

} // namespace LuxSyncService
} // namespace lb
