#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace lb {

/// The sub-folders of a system's media folder.
namespace MediaType {
inline const QString kFanarts = QStringLiteral("fanarts");
inline const QString kScreenshots = QStringLiteral("screenshots");
inline const QString kWheels = QStringLiteral("wheels");
inline const QString kBox2d = QStringLiteral("box2d");
inline const QString kVideos = QStringLiteral("videos");
} // namespace MediaType

/// Where media files lie: root / system folder / media type / stem.extension.
/// Touches no file and is cheap to copy, so it can be handed to a worker.
struct MediaFolder {
    /// The "media" folder itself. Empty until the user-data folder is known.
    QString root;
    /// Each system's ROM extensions, in lower case and without the dot, by the system's folder name.
    QHash<QString, QSet<QString>> extensions;

    [[nodiscard]] bool isInitialized() const { return !root.isEmpty(); }

    /// `root`, or the relative path "media" while there is none.
    [[nodiscard]] QString getMediaDirectoryPath() const;

    /// The path of the file called exactly `name`.
    [[nodiscard]] QString pathOf(const QString& systemFolder, const QString& mediaType,
                                 const QString& name) const;

    /// The path of one media file of a game; `extension` comes without the dot.
    [[nodiscard]] QString getMediaPath(const QString& systemFolder, const QString& mediaType,
                                       const QString& fileName, const QString& extension) const;

    [[nodiscard]] QString getVideoPath(const QString& systemFolder, const QString& fileName) const;

    /// The stem of a game's media files. Endings such as ".001", ".v2" or ". Mario" are part of the name.
    [[nodiscard]] QString stripRomExtension(const QString& fileName, const QString& systemFolder) const;
};

/// The stem used while there is no media root, and so no list of the system's extensions.
[[nodiscard]] QString stripCommonRomExtension(const QString& fileName);

} // namespace lb
