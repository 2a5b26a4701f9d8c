#pragma once

#include "online/cloud/save_folders.h"
#include "online/cloud/save_owner.h"

#include <QMap>

namespace lb {

/// The MD5 digest in lower-case hexadecimal, by which saves are compared.
[[nodiscard]] QString saveDigest(const QByteArray& contents);

struct LocalSave {
    QString hash;
    qint64 size = 0;
    /// Milliseconds since the epoch.
    qint64 modifiedAt = 0;

    /// Throws `Error` when the file cannot be read.
    [[nodiscard]] static LocalSave read(const QString& path);

    /// None for a missing file, and for an empty one: that is what a crashed emulator leaves behind, and
    /// it must not replace the cloud's copy.
    [[nodiscard]] static std::optional<LocalSave> readIfPresent(const QString& path);
};

/// All that is needed to look for one game's saves away from the UI thread.
struct SaveSearch {
    QStringList templates;
    SaveEnvironment environment;
    QString romPath;
    QString titleId;
    /// Its id marks are filled in by the search.
    SaveOwner owner;
};

/// One game's saves on this machine. A save's name is its folder's label, "/" and its path in that folder.
struct LocalSaves {
    SaveOwner owner;
    /// The folder in use for each label; none when the system has no emulator here.
    QMap<QString, QString> folders;
    QMap<QString, LocalSave> files;

    /// Walks the save folders and hashes what it finds, so it belongs on a worker.
    /// Throws `Error` when a save cannot be read.
    [[nodiscard]] static LocalSaves find(const SaveSearch& search);

    /// Where the save of that name lies or would lie. Empty for a name that is no save of this game, which
    /// makes this the one gate for names from the server.
    [[nodiscard]] QString pathOf(const QString& name) const;
};

} // namespace lb
