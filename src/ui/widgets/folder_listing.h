#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QFileInfo;

namespace lb {

enum class PickKind { folder, executable, image };

struct PickRequest {
    PickKind kind = PickKind::folder;
    /// Already translated.
    QString title;
    /// The picker opens on the nearest folder of it that exists; on the home folder when it is empty.
    QString startPath;
    /// The endings of the images offered, in lower case.
    QStringList extensions = {"png", "jpg", "jpeg", "webp", "gif"};

    /// Whether that is something the picker may answer with.
    [[nodiscard]] bool accepts(const QFileInfo& entry) const;
};

struct FolderEntry {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool isFolder MEMBER isFolder)

public:
    QString name;
    QString path;
    QString icon;
    bool isFolder = true;
};

// All three may wait on a slow drive, so they belong on a worker.

/// The way up, the folders, the files that the request accepts, and last what is hidden. None when the
/// folder cannot be read.
[[nodiscard]] std::optional<QList<FolderEntry>> listFolder(const QString& folder, const PickRequest& request);

/// The home folder, the roots and the removable drives.
[[nodiscard]] QList<FolderEntry> listPlaces();

[[nodiscard]] QString nearestFolder(const QString& path);

/// For tests: nothing outside that folder can be listed or picked. Empty lifts the limit.
void confinePickerTo(const QString& folder);

} // namespace lb
