#pragma once

#include <QStringList>

namespace lb {

/// A folder whose contents move into another.
struct FolderMove {
    QString from;
    QString to;
};

struct CopyJob {
    QString from;
    QString to;
};

/// Everything that a relocation of the user data will do, listed before it does any of it. What is
/// written to the old place later is not copied, and therefore not deleted either.
struct RelocationPlan {
    /// The user-data folder, then the media folder if that lies elsewhere.
    QList<FolderMove> moves;
    QStringList foldersToCreate;
    /// Links are followed, so the copy does not depend on them.
    QList<CopyJob> copies;
    /// Links are among these; what they lead to is never listed.
    QStringList filesToDelete;
    /// Each before its parent, and without the moved folders themselves.
    QStringList foldersToDelete;
};

/// Walks the folders and changes nothing; meant for a worker. Throws `Error` when the source is missing,
/// a folder cannot be listed, or a copy would land inside what is deleted afterwards.
[[nodiscard]] RelocationPlan planRelocation(const QString& destination, const QString& mediaFolder,
                                            const QString& source);

} // namespace lb
