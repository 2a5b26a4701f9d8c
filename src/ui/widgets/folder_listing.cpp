/*
 * Reads folders, drives and paths for a picker, and decides which entries a request may be
 * answered with. Listing and accepting share one test of reach against a file-wide limit, so that
 * limit belongs in place before work starts on a worker.
 */
#include "ui/widgets/folder_listing.h"

#include <QCollator>
#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace lb {
namespace {

QString confinement;

bool isWithinReach(const QFileInfo& entry) {
    // The slashes make /a/b admit itself and /a/b/c but not /a/bc. Canonical paths judge a
    // symbolic link by its target.
    return confinement.isEmpty() || QString(entry.canonicalFilePath() + '/').startsWith(confinement + '/');
}

} // namespace

bool PickRequest::accepts(const QFileInfo& entry) const {
    if (!isWithinReach(entry))
        return false;
    if (kind == PickKind::folder)
        return entry.isDir();
    // The suffix is what follows the last dot, so "Photo.PNG" is looked up as "png".
    return entry.isFile() && (kind == PickKind::executable ? entry.isExecutable()
                                                           : extensions.contains(entry.suffix().toLower()));
}

std::optional<QList<FolderEntry>> listFolder(const QString& folder, const PickRequest& request) {
    const QDir directory(folder);
    if (!directory.exists() || !directory.isReadable() || !isWithinReach(QFileInfo(folder)))
        return std::nullopt;

    const QString fileIcon = request.kind == PickKind::image ? "image" : "terminal";
    QList<FolderEntry> entries;
    for (const QFileInfo& entry :
         directory.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (entry.isDir() || request.accepts(entry))
            entries << FolderEntry{entry.fileName(), entry.filePath(), entry.isDir() ? "folder" : fileIcon,
                                   entry.isDir()};
    }

    QCollator collator(QLocale::English);
    // Compares digits as numbers: "shot2" comes before "shot10".
    collator.setNumericMode(true);
    // False sorts before true, which gives visible folders, visible files, hidden folders, then
    // hidden files.
    const auto rank = [](const FolderEntry& entry) {
        return std::pair(entry.name.startsWith('.'), !entry.isFolder);
    };
    std::ranges::sort(entries, [&](const FolderEntry& first, const FolderEntry& second) {
        return rank(first) != rank(second) ? rank(first) < rank(second) : collator(first.name, second.name);
    });
    // Added after sorting, because its leading dot would rank it with the hidden entries.
    if (!directory.isRoot())
        entries.prepend({"..", QFileInfo(folder).path(), "arrow_upward"});
    return entries;
}

QList<FolderEntry> listPlaces() {
    QList<FolderEntry> places{{QDir::home().dirName(), QDir::homePath(), "home"}};
    for (const QFileInfo& root : QDir::drives())
        places << FolderEntry{QDir::toNativeSeparators(root.filePath()), root.filePath(), "hard_drive"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString path = volume.rootPath();
        if (path.startsWith("/media/") || path.startsWith("/run/media/") || path.startsWith("/mnt/"))
            places << FolderEntry{QDir(path).dirName(), path, "sd_card"};
    }
    return places;
}

// Climbs until a folder exists: /home/me/gone/x ends at /home/me if that is there. The root is its
// own parent, which stops the loop, and a relative path goes straight to the home folder.
QString nearestFolder(const QString& path) {
    QFileInfo place(QDir::cleanPath(path));
    while (place.isAbsolute() && !place.isDir() && place.path() != place.filePath())
        place.setFile(place.path());
    return place.isAbsolute() && place.isDir() ? place.filePath() : QDir::homePath();
}

void confinePickerTo(const QString& folder) {
    confinement = QFileInfo(folder).canonicalFilePath();
}

} // namespace lb
