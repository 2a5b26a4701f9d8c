/*
 * Moves the user's data to another folder while the application runs. `migrateData` makes a plan
 * on a worker, copies the idle files there one by one, switches the database and log over in one
 * uninterrupted step, and then deletes the originals. The new folder is stored only once the
 * copies exist, and deletion starts only after that. Copying fills the first half of the progress,
 * deleting the second.
 */
#include "data/user_data_location_service.h"

#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "data/database_files.h"
#include "data/relocation_plan.h"
#include "data/sqlite_service.h"
#include "platform/preferences.h"

#include <QDir>

namespace lb::UserDataLocationService {
namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

/// Custom logos and backgrounds are stored by their full paths.
void rewriteImagePaths(const QString& databasePath, const QList<FolderMove>& moves) {
    DatabaseAdapter db = DatabaseAdapter::open(databasePath);
    for (const QString column : {"custom_background_path", "custom_logo_path"}) {
        // A table without this column would make the SELECT below fail.
        if (!db.columnNames("user_system_settings").contains(column))
            continue;
        for (const QString& stored : db.prepare("SELECT " + column + " FROM user_system_settings").texts()) {
            const QString path = QDir::cleanPath(stored);
            // The slash at the end of the prefix keeps "/old" from matching "/old2/a.png". With a
            // move from "/old" to "/new", "/old/img/a.png" loses the 5 characters of "/old/" and
            // becomes "/new/img/a.png". The update looks for the text as stored, not the cleaned
            // path, or it could miss the row.
            for (const FolderMove& move : moves)
                if (const QString prefix = QDir::cleanPath(move.from) + '/'; path.startsWith(prefix))
                    db.update("user_system_settings",
                              {{column, QDir(move.to).filePath(path.mid(prefix.size()))}}, column + " = ?",
                              {stored});
        }
    }
}

/// Copies the two files that are being written to, and makes the destination the user-data folder. This
/// is one step on the UI thread, so that no favourite or minute of play can fall between the two places.
void switchOver(const QList<FolderMove>& moves, const QString& logName) {
    const QDir source(moves.first().from);
    const QDir destination(moves.first().to);

    // Closed before the copy, so that this application's connection is not writing to the file
    // meanwhile.
    SqliteService::closeDatabase();
    if (source.exists(DatabaseFiles::kName)) {
        DatabaseFiles::copy(source.filePath(DatabaseFiles::kName),
                            destination.filePath(DatabaseFiles::kName));
        // Only the copy is changed; the source database keeps its old paths in case a later step
        // throws.
        rewriteImagePaths(destination.filePath(DatabaseFiles::kName), moves);
    }
    const bool hasLog = source.exists(logName);
    if (hasLog)
        copyFileAtomically(source.filePath(logName), destination.filePath(logName));

    // Comes after the copies, because a failure in one of them must leave the stored folder as it
    // was. The log is reopened after this line, so that its path is looked up with the new
    // setting.
    setCustomPath(moves.first().to);
    if (hasLog) {
        LoggerService::close();
        LoggerService::init(ConfigService::getLogFilePath);
    }
}

QCoro::Task<> copyAndSwitchOver(RelocationPlan plan, Progress progress) {
    const QDir source(plan.moves.first().from);
    const QString logName = fileName(ConfigService::getLogFilePath());
    // These files are in use during the slow copies, so the loop below sets them aside for
    // `switchOver`.
    const QStringList liveFiles = DatabaseFiles::filesOf(source.filePath(DatabaseFiles::kName))
                                  << source.filePath(logName);

    auto createFolders = [folders = plan.foldersToCreate] { std::ranges::for_each(folders, createFolder); };
    co_await onWorker(createFolders);

    int copied = 0;
    const auto report = [&](const QString& path) {
        // With 4 copies the first reports 0.125 and the last 0.5. Nothing divides by zero, as this
        // runs only for an entry of `plan.copies`.
        progress(++copied * 0.5 / plan.copies.size(), fileName(path));
    };
    QStringList postponed;
    for (const CopyJob& job : plan.copies) {
        if (liveFiles.contains(job.from)) {
            postponed.append(job.from);
            continue;
        }
        auto copy = [job] { copyFileAtomically(job.from, job.to); };
        co_await onWorker(copy);
        report(job.from);
    }

    // No `co_await` may come between the steps in here, or the UI thread could write to the old
    // files in the middle of the switch.
    switchOver(plan.moves, logName);
    std::ranges::for_each(postponed, report);
    LoggerService::i("Migration: " + QString::number(copied) + " files copied to " + plan.moves.first().to);
}

/// What cannot be deleted stays behind; the data is already safe at the new place.
QCoro::Task<> deleteOriginals(RelocationPlan plan, Progress progress) {
    // Files go first because `rmdir` removes only empty folders. For the same reason the plan must
    // list an inner folder before the one around it.
    const QStringList paths = plan.filesToDelete + plan.foldersToDelete;
    for (qsizetype index = 0; index < paths.size(); ++index) {
        const bool isFile = index < plan.filesToDelete.size();
        // The results are ignored, so a file that will not go does not stop the rest.
        auto remove = [isFile, path = paths[index]] { isFile ? QFile::remove(path) : QDir().rmdir(path); };
        co_await onWorker(remove);
        progress(0.5 + (index + 1) * 0.5 / paths.size(), isFile ? fileName(paths[index]) : QString());
    }
}

} // namespace

QString withoutTrailingSeparator(const QString& path) {
    const bool endsWithSeparator = path.endsWith('/') || path.endsWith('\\');
    // "/" has size 1 and "D:\" has size 3 with a colon second, so both stay whole, while
    // "D:\Games\" loses its last character. Just one separator is removed.
    const bool isRoot = path.size() == 1 || (path.size() == 3 && path[1] == ':');
    return endsWithSeparator && !isRoot ? path.chopped(1) : path;
}

void setCustomPath(const QString& path) {
    Preferences::setString(ConfigService::kCustomPathPreference, path);
}

QCoro::Task<> migrateData(QString destination, Progress progress, QString mediaFolder, QString source) {
    auto makePlan = [=] { return planRelocation(destination, mediaFolder, source); };
    const RelocationPlan plan = co_await onWorker(makePlan);

    co_await copyAndSwitchOver(plan, progress);
    co_await deleteOriginals(plan, progress);
    // Reports the end even when there was nothing to delete.
    progress(1.0, {});
    LoggerService::i("Migration: source cleaned up");
}

} // namespace lb::UserDataLocationService
