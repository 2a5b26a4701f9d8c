/*
 * Walks the ROM folders for files with wanted extensions, then thins out the result. listRoms has
 * collect descend through each folder, gathering entries, failures and empty folders in one
 * RomListing. The two filters run on the entries afterwards and remove files that a playlist, cue
 * sheet or similar file already stands for; only the playlist filter opens files.
 */
#include "data/rom_listing.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/directory_entries.h"

#include <QHash>
#include <QRegularExpression>

namespace lb {
namespace {

bool isDotEntryName(QStringView name) {
    return name.trimmed().startsWith('.');
}

void collect(const QString& folder, const RomSearch& search, RomListing& listing) {
    if (search.stop.stop_requested())
        return;

    QList<DirectoryEntry> entries;
    try {
        entries = readDirectory(folder);
        // Judged before any filtering, so a folder holding only unwanted files does not count as
        // empty.
        if (entries.isEmpty())
            listing.emptyFolders.append(folder);
    } catch (const std::exception& error) {
        // The entries stay empty here, so the loops below do nothing and the search goes on with
        // the next folder.
        listing.failures.append({folder, errorText(error)});
    }

    for (const DirectoryEntry& entry : std::as_const(entries)) {
        if (entry.kind != DirectoryEntry::Kind::file || (search.ignoreHidden && isDotEntryName(entry.name)))
            continue;
        if (const auto known = search.extensions.find(extensionOf(entry.name));
            known != search.extensions.end())
            listing.entries.append({entry.path, entry.name, *known});
    }
    // A second pass, because descending during the first would put a subfolder's files between
    // those of this folder. Folders with a dot name are entered even when hidden files are
    // ignored.
    for (const DirectoryEntry& entry : std::as_const(entries))
        if (search.recursive && entry.kind == DirectoryEntry::Kind::folder)
            collect(entry.path, search, listing);
}

/// In lower case, without their folders.
QSet<QString> namesInPlaylist(const QString& path) {
    static const QRegularExpression lineBreak("[\r\n]");
    QSet<QString> names;
    try {
        for (const QString& rawLine : readShortText(path).split(lineBreak)) {
            // A line such as Discs\Game 1.CHD ends up as game 1.chd. Splitting at both characters
            // of a Windows line break leaves blank lines, which are skipped below.
            const QString line = rawLine.trimmed().replace('\\', '/');
            if (!line.isEmpty() && !line.startsWith('#'))
                names.insert(line.section('/', -1).toLower());
        }
    } catch (const std::exception& error) {
        LoggerService::e("Error reading M3U file " + path + ": " + errorText(error));
    }
    return names;
}

QString folderOf(const RomEntry& entry) {
    return entry.path.chopped(entry.filename.size());
}

QString lowerStemOf(const RomEntry& entry) {
    return entry.filename.left(entry.filename.lastIndexOf('.')).toLower();
}

} // namespace

RomListing listRoms(const RomSearch& search) {
    RomListing listing;
    for (const QString& folder : search.folders)
        collect(folder, search, listing);
    return listing;
}

void filterM3uReferencedFiles(QList<RomEntry>& entries) {
    QSet<QString> referenced;
    for (const RomEntry& entry : std::as_const(entries))
        if (entry.extension == u"m3u")
            referenced += namesInPlaylist(entry.path);
    if (referenced.isEmpty())
        return;
    entries.removeIf([&](const RomEntry& entry) {
        return entry.extension != u"m3u" && referenced.contains(entry.filename.toLower());
    });
}

void filterDeduplicatedRoms(QList<RomEntry>& entries) {
    static const QStringList primary{"cue", "gdi", "m3u", "ccd"};
    static const QStringList companion{"bin", "iso", "img", "sub", "dat", "wav", "flac"};
    // Matches "game (track 02)" and "game_track1" but not "soundtrack 1". Stems are lowered
    // beforehand, so a lower-case pattern is enough.
    static const QRegularExpression track(R"([ _-]\(?track ?\d)");

    QHash<QString, QSet<QString>> primaryStemsByFolder;
    for (const RomEntry& entry : std::as_const(entries))
        if (primary.contains(entry.extension))
            primaryStemsByFolder[folderOf(entry)].insert(lowerStemOf(entry));
    if (primaryStemsByFolder.isEmpty())
        return;

    entries.removeIf([&](const RomEntry& entry) {
        if (!companion.contains(entry.extension))
            return false;
        const QSet<QString> primaryStems = primaryStemsByFolder.value(folderOf(entry));
        const QString stem = lowerStemOf(entry);
        // With game.cue in the folder, game.bin goes because it shares the stem, and "game (track
        // 02).bin" goes by the track pattern, which asks for no matching name. Without a primary
        // file there, both stay.
        return !primaryStems.isEmpty() && (primaryStems.contains(stem) || stem.contains(track));
    });
}

} // namespace lb
