#pragma once

#include <QList>
#include <QString>

namespace lb {

struct DirectoryEntry {
    /// What the entry itself is: links are not followed.
    enum class Kind { file, folder, link, other };

    QString path;
    QString name;
    Kind kind = Kind::other;
};

/// A folder's immediate entries, by name. Unlike Qt's listings, it tells an empty folder from one that
/// cannot be read, for which it throws `Error`.
[[nodiscard]] QList<DirectoryEntry> readDirectory(const QString& folder);

/// What follows the last dot, in lower case. A dot that begins the name starts no extension.
[[nodiscard]] QString extensionOf(const QString& fileName);

} // namespace lb
