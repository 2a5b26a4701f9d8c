/*
 * Reads the disk without changing it and works out which folders to create, which files to copy
 * and what to delete when user data moves. planRelocation settles the one or two moves and hands
 * them to Planner, whose constructor does the whole walk: addFolder lists a folder, and addEntry
 * sorts each entry and calls addFolder again for subfolders. Targets are checked as they are met,
 * so a refused move throws before there is a plan.
 */
#include "data/relocation_plan.h"

#include "base/error.h"

#include <QDir>

#include <algorithm>
#include <filesystem>

namespace lb {
namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString& path) {
    return QFileInfo(path).filesystemAbsoluteFilePath();
}

QString toText(const fs::path& path) {
    return QString::fromStdU16String(path.generic_u16string());
}

/// Where the path really leads, whether or not its last parts exist yet.
fs::path resolve(const QString& path) {
    return fs::weakly_canonical(toPath(QDir::cleanPath(path)));
}

// Compares whole path components, so /a/data2 is not within /a/data, while a folder is within
// itself.
bool isWithin(const fs::path& path, const fs::path& folder) {
    return std::ranges::mismatch(folder, path).in1 == folder.end();
}

class Planner {
public:
    explicit Planner(const QList<FolderMove>& moves) : plan{.moves = moves} {
        // Every source has to be known before the first walk, since each target is checked against
        // all of them.
        for (const FolderMove& move : moves)
            sources.push_back(resolve(move.from));
        for (const FolderMove& move : moves)
            addFolder(move, false);
    }

    RelocationPlan plan;

private:
    void refuseInsideSource(const QString& target) const {
        const fs::path place = resolve(target);
        if (std::ranges::any_of(sources, [&](const fs::path& source) { return isWithin(place, source); }))
            throw Error("Destination lies inside the folder being moved: " + target);
    }

    void addFolder(const FolderMove& folder, bool behindLink) {
        const fs::path place = resolve(folder.from);
        if (std::ranges::find(ancestors, place) != ancestors.end())
            return; // A link back up the tree would never end.

        refuseInsideSource(folder.to);
        plan.foldersToCreate.append(folder.to);
        ancestors.push_back(place);
        // Unlike QDir, this throws for a folder that cannot be read instead of calling it empty.
        for (const fs::directory_entry& entry : fs::directory_iterator(place))
            addEntry(entry, folder, behindLink);
        // Only the chain of open folders is kept, so a folder reached through two separate links
        // is copied for both.
        ancestors.pop_back();
    }

    void addEntry(const fs::directory_entry& entry, const FolderMove& parent, bool behindLink) {
        const QString name = toText(entry.path().filename());
        const QString from = QDir(parent.from).filePath(name);
        const QString to = QDir(parent.to).filePath(name);
        const QFileInfo info(from);
        const bool isLink = info.isSymbolicLink() || info.isJunction();

        if (info.isDir()) {
            addFolder({from, to}, behindLink || isLink);
        } else if (info.isFile()) {
            refuseInsideSource(to);
            plan.copies.append({from, to});
        }
        // Appended after addFolder has returned, so a folder follows its own contents. A link to a
        // folder goes with the files, as the link alone is removed.
        if (!behindLink)
            (info.isDir() && !isLink ? plan.foldersToDelete : plan.filesToDelete).append(from);
    }

    std::vector<fs::path> sources;
    std::vector<fs::path> ancestors;
};

} // namespace

RelocationPlan planRelocation(const QString& destination, const QString& mediaFolder, const QString& source) {
    if (!QFileInfo(source).isDir())
        throw Error("Source path does not exist: " + source);

    QList<FolderMove> moves{{source, destination}};
    // A "media" link in the source is part of the source, wherever it leads.
    const auto isInSource = [&](const QString& path) { return isWithin(resolve(path), resolve(source)); };
    // The parent is tested as well: if /data/media links to /mnt/media, it resolves outside /data
    // but its parent does not, and the walk of /data already covers it.
    if (const QFileInfo media(mediaFolder);
        media.isDir() && !isInSource(mediaFolder) && !isInSource(media.path()))
        moves.append({mediaFolder, QDir(destination).filePath("media")});
    return Planner(moves).plan;
}

} // namespace lb
