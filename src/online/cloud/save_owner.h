#pragma once

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace lb {

/// Where an emulator files a game's saves under the game's id.
struct IdLayout {
    /// The label of the save folder.
    QString label;
    /// Matches the beginning of a path in that folder, from its first part on.
    QRegularExpression start;
    /// The id as the path spells it.
    QString id;
};

/// Tells one game's saves from everything else in an emulator's folders.
///
/// The same test picks the local files to upload and admits the cloud's files for download, so the server
/// can never name a file that is not this game's save.
struct SaveOwner {
    /// The ROM's file name, with its extension.
    QString romName;
    /// For emulators that file saves under the game's id: only these layouts, since one would never read a
    /// save with other folders before the id.
    QList<IdLayout> idLayouts;
    /// Sub-folders, in the form of `folderKey`, that the game's emulators may sort its saves into: the names
    /// of its cores and of the folders that lead to the ROM. A file named after the game anywhere else is no
    /// save of it, since no emulator would read it there.
    QSet<QString> sortingFolders;
    /// Saves that an emulator names after the game in a form of its own, each as the label of its folder, "/"
    /// and its path there. They count only in that folder, the one emulator's that reads them.
    QStringList ownPaths;

    /// Whether the file, named relative to the save folder of that label with "/" between its parts, is
    /// this game's.
    [[nodiscard]] bool owns(const QString& label, const QString& relativePath) const;

    /// Whether the path names the game, by its ROM's name, its id or an own path, wherever that stands: a
    /// name from the server that does so and is not owned is worth a log line.
    [[nodiscard]] bool mentions(const QString& path) const;

    /// Whether the file lies directly in a folder named after the game, in any case and with the ROM's
    /// extension left off.
    [[nodiscard]] bool ownsFolderOf(const QString& relativePath) const;

    /// Whether the file is a memory card that all the games of a system write to.
    [[nodiscard]] static bool isSharedCard(const QString& relativePath);

    /// "Genesis Plus GX" and "genesis_plus_gx" name the same core.
    [[nodiscard]] static QString folderKey(const QString& name);

    /// From the title id that the scan found, an id in the file name, and the header of a disc or
    /// cartridge image. Reads the ROM's first bytes, so it belongs on a worker.
    [[nodiscard]] static QList<IdLayout> findIdLayouts(const QString& romPath, const QString& titleId);

    /// The `ownPaths` of the game, for those of `labels` whose emulator names saves in such a form. Where
    /// the name comes from the ROM's contents, the ROM is read whole, so this belongs on a worker.
    [[nodiscard]] static QStringList findOwnPaths(const QString& romPath, const QString& romName,
                                                  const QStringList& labels);
};

} // namespace lb
