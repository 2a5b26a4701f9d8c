#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

/// Changes where the user's data lives.
namespace lb::UserDataLocationService {

/// Called on the UI thread with a fraction from 0 to 1 and the name of the file in hand, if any.
using Progress = std::function<void(double fraction, const QString& fileName)>;

/// A folder from the picker without its trailing separator. A root keeps it: "/" and "D:\".
[[nodiscard]] QString withoutTrailingSeparator(const QString& path);

/// Stores the folder and moves nothing. Throws `Error` when it cannot be stored.
void setCustomPath(const QString& path);

/// Moves the user data: copies `source` (and `mediaFolder` when it lies elsewhere), stores `destination`
/// with `setCustomPath`, and only then deletes the originals. The database and the log carry on at the
/// new place. Throws `Error`, with the source and the stored folder unchanged, when a copy fails or the
/// destination lies inside what is being moved.
[[nodiscard]] QCoro::Task<> migrateData(QString destination, Progress progress, QString mediaFolder,
                                        QString source);

} // namespace lb::UserDataLocationService
