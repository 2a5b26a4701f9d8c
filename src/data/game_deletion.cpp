/*
 * Deletes a game's rows, its ROM file and its scraped media. `deleteGame` removes rows and ROM in
 * one transaction, then works out which media names no remaining game shares, and hands the file
 * work to a worker. A failure on the ROM reaches the caller, while one on the media is only
 * logged, as the game is already gone by then.
 */
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/directory_entries.h"
#include "data/game_repository.h"
#include "data/game_rows.h"
#include "data/sqlite_service.h"

#include <QFileInfo>

namespace lb::GameRepository {
namespace {

void removeFile(const QString& path) {
    if (QFile file(path); !file.remove())
        throw Error(file.errorString());
}

void deleteRomFile(const QString& path) {
    // A missing file is no error, so the rows of a game whose ROM has already vanished can still
    // be deleted.
    if (!QFileInfo::exists(path))
        return LoggerService::w("deleteGame: ROM file not found: " + path);
    try {
        removeFile(path);
        LoggerService::i("deleteGame: Deleted ROM file: " + path);
    } catch (const std::exception& error) {
        const QString message = "Failed to delete ROM file " + path + ": " + errorText(error);
        LoggerService::e("deleteGame: " + message);
        // Must leave this function, as the exception is what makes the surrounding transaction
        // fail.
        throw Error(message);
    }
}

QString stripExtension(const QString& name) {
    // Cuts at the last dot only: "Game v1.1.zip" becomes "Game v1.1".
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

/// The stems of the game's media files, less those that a remaining game of its system goes by.
QSet<QString> unsharedMediaStems(const GameToDelete& game, const MediaFolder& media) {
    const auto stemsOf = [&](const QString& filename) {
        return QSet<QString>{filename, media.stripRomExtension(filename, game.systemFolder)};
    };
    QSet<QString> stems = stemsOf(game.filename) << stripExtension(game.filename);

    const QString commonStart = stripExtension(game.filename);
    // `instr` compares literally, where LIKE would treat `%` and `_` in a filename as wildcards.
    Statement others = SqliteService::getDatabase().prepare(
        "SELECT filename FROM user_roms WHERE app_system_id = ? AND instr(filename, ?) = 1");
    // The deleted game's row must be gone by now, or it would strike out its own stems. With
    // "Sonic.bin" remaining, "Sonic.md" loses the stem "Sonic" if the ROM extension is stripped,
    // but keeps "Sonic.md".
    for (others.bind(game.systemId, commonStart); others.step();)
        stems -= stemsOf(others.text(0));
    return stems;
}

void deleteMedia(const QString& systemMedia, const QSet<QString>& stems, const QString& filename) {
    using namespace MediaType;
    const QStringList extensions{"png", "jpg", "jpeg", "webp", "mp4"};
    int deleted = 0;
    for (const QString& type : {kScreenshots, kFanarts, kWheels, kBox2d, kVideos}) {
        const QString folder = systemMedia + '/' + type;
        if (!QFileInfo::exists(folder))
            continue;
        // Caught per folder: a failure skips the rest of that folder, and the next type is still
        // handled.
        try {
            for (const DirectoryEntry& entry : readDirectory(folder)) {
                if (stems.contains(stripExtension(entry.name)) &&
                    extensions.contains(extensionOf(entry.name)) && QFileInfo(entry.path).isFile()) {
                    removeFile(entry.path);
                    ++deleted;
                }
            }
        } catch (const std::exception& error) {
            LoggerService::e("deleteGame: Error deleting " + type + " media for " + filename + ": " +
                             errorText(error));
        }
    }
    if (deleted > 0)
        LoggerService::i("deleteGame: Deleted " + QString::number(deleted) + " scraped media files for " +
                         filename);
}

} // namespace

QCoro::Task<> deleteGame(GameToDelete game, MediaFolder media) {
    if (game.systemId.isEmpty()) {
        const QString message = "deleteGame: appSystemId is null, cannot delete from DB";
        LoggerService::e(message);
        throw Error(message);
    }

    // The rows go first, so that the file outlives a database failure, and come back if the file stays.
    SqliteService::getDatabase().transaction([&] {
        SqliteService::deleteGame(game.systemId, game.filename, game.romPath);
        deleteRomFile(game.romPath);
    });

    // The captures are evaluated here, after the transaction and before the worker starts, so the
    // stems query stays on the caller's side and the worker gets plain values.
    const auto job = [folder = media.getMediaDirectoryPath() + '/' + game.systemFolder,
                      stems = unsharedMediaStems(game, media),
                      filename = game.filename] { deleteMedia(folder, stems, filename); };
    co_await onWorker(job);
}

} // namespace lb::GameRepository
