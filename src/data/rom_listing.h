#pragma once

#include <QSet>
#include <QStringList>

#include <stop_token>

// The file side of a scan. All of it is meant for a worker and touches no database.

namespace lb {

/// One file found by a scan.
struct RomEntry {
    QString path;
    QString filename;
    /// In lower case, without the dot.
    QString extension;
    /// What `readTitle` found; empty for most files.
    QString titleId;
    QString titleName;
};

struct RomSearch {
    QStringList folders;
    /// In lower case, without the dot.
    QSet<QString> extensions;
    bool recursive = true;
    /// Passes over files whose own name begins with a dot.
    bool ignoreHidden = true;
    std::stop_token stop;
};

struct RomListing {
    struct Failure {
        QString folder;
        QString error;
    };

    /// The files of one folder follow each other.
    QList<RomEntry> entries;
    /// The folders that could not be read, so that their games can be kept.
    QList<Failure> failures;
    /// The folders with nothing at all in them. A mount point whose drive is not mounted yet looks like
    /// that, so their games are kept too.
    QStringList emptyFolders;
};

/// The plain files with one of the extensions; links below the given folders are not followed.
/// A stopped search gives an incomplete listing.
[[nodiscard]] RomListing listRoms(const RomSearch& search);

/// Drops the discs that any of the playlists names, wherever they lie.
void filterM3uReferencedFiles(QList<RomEntry>& entries);

/// Drops the images and tracks that belong to a cue sheet or the like in the same folder.
void filterDeduplicatedRoms(QList<RomEntry>& entries);

} // namespace lb
