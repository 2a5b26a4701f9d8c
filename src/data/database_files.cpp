/*
 * Moves, copies and clears a SQLite database together with its "-wal" and "-shm" companions.
 * `copy` renames what lies at the target out of the way, then brings the journal over before the
 * main file; `adoptLegacyDatabase` builds on it and deletes the source afterwards.
 * `cleanupWalFiles` and `restoreJournal` are a pair around another attempt at opening: the path
 * that the first returns is what the second expects.
 */
#include "data/database_files.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lb::DatabaseFiles {
namespace {

const QString kWal = "-wal";
const QString kShm = "-shm";

/// The first free name of ".saved", ".saved-2" and so on.
QString asideName(const QString& path) {
    QString aside = path + ".saved";
    // Counting starts at 2 because the bare name is the first: with ".saved" and ".saved-2" taken,
    // the result ends in ".saved-3".
    for (int number = 2; QFile::exists(aside); ++number)
        aside = path + ".saved-" + QString::number(number);
    return aside;
}

void setAside(const QString& path) {
    // A missing file is not an error. `QFile::rename` does not overwrite, hence the free name.
    if (QFile file(path); file.exists() && !file.rename(asideName(path)))
        throw Error(path + ": " + file.errorString());
}

/// The journal is kept under a name of its own; the shared-memory file is only an index of it.
void clearCompanion(const QString& path, const QString& suffix) {
    if (suffix == kWal)
        setAside(path + suffix);
    else if (QFile file(path + suffix); file.exists() && !file.remove())
        throw Error(file.fileName() + ": " + file.errorString());
}

} // namespace

QStringList filesOf(const QString& path) {
    return {path, path + kWal, path + kShm};
}

void copy(const QString& from, const QString& to) {
    // A database that is there already may hold years of play, and its journal would be replayed over the
    // copy.
    if (QFileInfo(to).isFile())
        setAside(to);
    clearCompanion(to, kWal);
    clearCompanion(to, kShm);
    // The journal goes first, so that the main file never appears without the changes that only
    // the journal holds. "-shm" is not copied, since SQLite rebuilds it from the journal.
    if (QFile::exists(from + kWal))
        copyFileAtomically(from + kWal, to + kWal);
    try {
        copyFileAtomically(from, to);
    } catch (const std::exception&) {
        // Without its main file the copied journal must not stay, or it would lie beside whatever
        // database is put here next.
        QFile::remove(to + kWal);
        throw;
    }
}

void adoptLegacyDatabase(const QString& userDataFolder) {
    const QString path = QDir(userDataFolder).filePath(kName);
    const QDir parent(QDir::cleanPath(userDataFolder + "/.."));
    // A database directly in the parent folder is preferred to one in its "databases" folder.
    const QString legacy =
        parent.exists(kName) ? parent.filePath(kName) : parent.filePath("databases/") + kName;
    if (QFile::exists(path) || !QFile::exists(legacy))
        return;

    try {
        // Deleting starts only once `copy` has returned, so a copy that fails leaves the source
        // whole.
        copy(legacy, path);
        for (const QString& file : filesOf(legacy))
            if (QFile::exists(file) && !QFile::remove(file))
                throw Error("Cannot delete " + file);
    } catch (const std::exception& error) {
        LoggerService::e("Failed to migrate database to standardized path", errorText(error));
    }
}

QString cleanupWalFiles(const QString& path) {
    // The name is worked out before the loop moves the journal. Afterwards `asideName` would skip
    // the name just taken and give the next free one, and the check at the end would find nothing
    // there.
    const QString journal = asideName(path + kWal);
    for (const QString& suffix : {kWal, kShm}) {
        if (!QFile::exists(path + suffix))
            continue;
        // Caught for each suffix, so that a journal that cannot be moved does not keep the index
        // file from being removed.
        try {
            clearCompanion(path, suffix);
            LoggerService::i("Deleted stale journal file: " + path + suffix);
        } catch (const std::exception& error) {
            LoggerService::w("Could not delete " + suffix + " file: " + errorText(error));
        }
    }
    return QFile::exists(journal) ? journal : QString();
}

void restoreJournal(const QString& path, const QString& journal) {
    if (journal.isEmpty())
        return;
    // The failed attempt may have made companions of its own. They have to go first, because the
    // rename below does not replace an existing file.
    for (const QString& suffix : {kWal, kShm})
        QFile::remove(path + suffix);
    if (!QFile::rename(journal, path + kWal))
        LoggerService::e("Could not put the journal back; it is kept as " + journal);
}

} // namespace lb::DatabaseFiles
