#include "online/cloud/local_saves.h"

#include "base/files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>

namespace lb {
namespace {

bool belongs(const SaveOwner& owner, const QString& label, const QString& relativePath) {
    // RetroArch's folders serve every system, so a memory card there is nobody's in particular, and a
    // folder there that bears a game's name may be a core's or a ROM folder's.
    const bool servesAllSystems = label == "saves" || label == "states" || label == "system";
    // MAME keeps a machine's battery-backed memory in a folder named after its set, one file for each part
    // that has some, named after that part. Other emulators' folders may hold one named after the game too,
    // as BlastEm's does, but only with the files that those emulators read.
    const bool isMameMemory = label == "nvram";
    return owner.owns(label, relativePath) || (!servesAllSystems && SaveOwner::isSharedCard(relativePath)) ||
           (isMameMemory && owner.ownsFolderOf(relativePath));
}

struct FolderContents {
    QString path;
    QStringList saves;
    qint64 lastWritten = -1;
};

FolderContents listSaves(const SaveFolder& folder, const SaveOwner& owner) {
    FolderContents contents{folder.path};
    const QDir root(folder.path);
    QDirIterator walk(folder.path, QDir::Files | QDir::Hidden,
                      QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (walk.hasNext()) {
        const QString relativePath = root.relativeFilePath(walk.next());
        if (!belongs(owner, folder.label, relativePath))
            continue;
        contents.saves.append(relativePath);
        contents.lastWritten =
            std::max(contents.lastWritten, walk.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return contents;
}

} // namespace

QString saveDigest(const QByteArray& contents) {
    return QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex());
}

LocalSave LocalSave::read(const QString& path) {
    const QByteArray contents = readFile(path);
    return {saveDigest(contents), contents.size(), QFileInfo(path).lastModified().toMSecsSinceEpoch()};
}

std::optional<LocalSave> LocalSave::readIfPresent(const QString& path) {
    return QFileInfo(path).size() > 0 ? std::optional(read(path)) : std::nullopt;
}

LocalSaves LocalSaves::find(const SaveSearch& search) {
    LocalSaves found{search.owner};
    found.owner.idLayouts = SaveOwner::findIdLayouts(search.romPath, search.titleId);
    const QList<SaveFolder> folders = resolveSaveFolders(search.templates, search.environment);
    QStringList labels;
    for (const SaveFolder& folder : folders)
        labels.append(folder.label);
    found.owner.ownPaths = SaveOwner::findOwnPaths(search.romPath, search.owner.romName, labels);

    // Of the folders with one label, the one in use is the one that the game last saved to.
    QMap<QString, FolderContents> inUse;
    for (const SaveFolder& folder : folders) {
        const FolderContents contents = listSaves(folder, found.owner);
        if (!inUse.contains(folder.label) || contents.lastWritten > inUse[folder.label].lastWritten)
            inUse.insert(folder.label, contents);
    }

    for (const auto& [label, contents] : inUse.asKeyValueRange()) {
        found.folders.insert(label, contents.path);
        for (const QString& relativePath : contents.saves) {
            if (const auto save = LocalSave::readIfPresent(contents.path + '/' + relativePath))
                found.files.insert(label + '/' + relativePath, *save);
        }
    }
    return found;
}

QString LocalSaves::pathOf(const QString& name) const {
    const QString label = name.section('/', 0, 0);
    const QString relativePath = name.section('/', 1);
    if (!folders.contains(label) || !belongs(owner, label, relativePath))
        return {};
    return folders[label] + '/' + relativePath;
}

} // namespace lb
