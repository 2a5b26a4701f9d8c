#pragma once

#include "online/cloud/save_comparison.h"

#include <QCoroTask>

namespace lb {

/// What the device that found a conflict leaves in the cloud for the device whose version lost: which
/// version that was, and where it is kept. It lies in a folder of the system that no save folder can be
/// named after, so releases that know nothing of it pass it over.
struct ConflictNotice {
    /// The digest of the version that lost.
    QString lostHash;
    QString keptFolder;
    /// The name of the device that keeps it.
    QString keptBy;
};

/// A label is the last part of a folder's path and never begins with a dot.
inline constexpr auto kNoticeFolder = ".conflicts";

/// Whether a name below a system's folder in the cloud is a notice's rather than a save's.
[[nodiscard]] bool isNoticeName(const QString& name);

/// Where the notice of a save's lost version lies: one for each version, so a notice is never replaced.
[[nodiscard]] QString noticePath(const QString& cloudPath, const QString& lostHash);

/// Leaves a notice that the cloud's version of `save` lost. A failure is only logged: the version is kept
/// whatever happens to the notice.
QCoro::Task<> postNotice(SavePair save, QString keptFolder, QString gameName);

/// The notices among `listing` for the saves whose version here, unchanged since its last sync, lost.
[[nodiscard]] QList<LuxSyncFile> noticesFor(const QList<SavePair>& saves, const QList<LuxSyncFile>& listing,
                                            const QString& accountId);

/// None when it cannot be fetched or read, which is logged.
QCoro::Task<std::optional<ConflictNotice>> readNotice(LuxSyncFile file);

} // namespace lb
