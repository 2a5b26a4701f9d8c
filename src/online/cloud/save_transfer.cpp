#include "online/cloud/save_transfer.h"

#include "base/files.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "online/cloud/conflict_notice.h"
#include "online/cloud/lux_sync_service.h"

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

namespace lb {
namespace {

void require(const CloudResult& result) {
    if (result.success)
        return;
    if (result.statusCode == LuxSyncService::kStatusQuotaExceeded)
        throw QuotaExceededError(result.message);
    if (result.statusCode == LuxSyncService::kStatusChangedMeanwhile)
        throw SaveChangedError(result.message);
    throw Error(result.message);
}

QString backupFolder(const QString& kind) {
    return ConfigService::getUserDataPath() + '/' + kSaveBackupFolder + '/' + kind;
}

/// Each version has a folder of its own, named by its time and digest, so two versions never collide and
/// a sync that is tried again makes no second copy. The time comes first, which sorts them by age.
QString versionPath(const QString& kind, const SavePair& save, qint64 modifiedAt, const QString& hash) {
    const QString time = QDateTime::fromMSecsSinceEpoch(modifiedAt).toString("yyyy-MM-dd_HH-mm-ss");
    const QString digest = QString::fromLatin1(QByteArray::fromHex(hash.toLatin1()).toHex().left(8));
    return backupFolder(kind) + '/' + time + '_' + digest + '/' + save.cloudPath;
}

/// The loser of a conflict is kept for good.
QString conflictPath(const SavePair& save, qint64 modifiedAt, const QString& hash) {
    return versionPath("conflicts", save, modifiedAt, hash);
}

/// The version folder that holds a kept file.
QString versionFolderOf(const QString& backup, const SavePair& save) {
    return backup.chopped(save.cloudPath.size() + 1);
}

/// Drops the oldest versions of one save beyond the bounds, and the folders that they leave empty.
void pruneVersions(const SavePair& save) {
    const QDir root(backupFolder("previous"));
    int kept = 0;
    qint64 keptBytes = 0;
    for (const QString& version :
         root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed)) {
        const QFileInfo file(root.filePath(version + '/' + save.cloudPath));
        if (!file.isFile())
            continue;
        if (kept == 0 || (kept < kKeptVersions && keptBytes + file.size() <= kKeptVersionBytes)) {
            ++kept;
            keptBytes += file.size();
        } else if (QFile::remove(file.filePath())) {
            root.rmpath(version + '/' + QFileInfo(save.cloudPath).path());
        }
    }
}

SaveUpload readUpload(const SavePair& save, const QString& gameName) {
    SaveUpload upload{save.cloudPath, gameName, readFile(save.localPath), save.local->hash,
                      save.local->modifiedAt};
    if (saveDigest(upload.contents) != upload.hash)
        throw SaveChangedError(save.localPath + " changed during the sync");
    if (save.cloud) {
        upload.baseHash = hashOf(*save.cloud);
        // A version must look newer than the one it replaces, even from a machine whose clock is behind.
        upload.modifiedAt = std::max(upload.modifiedAt, modifiedAtOf(*save.cloud) + 1);
    }
    return upload;
}

/// A download that waits beside the others to be put in place.
struct Arrival : SaveTransfer {
    QString path;
    QString backup;
};

Arrival expectArrival(const SaveTransfer& transfer) {
    const SavePair& save = transfer.save;
    const qint64 modifiedAt = save.local ? save.local->modifiedAt : 0;
    const QString hash = save.local ? save.local->hash : QString();
    return {transfer,
            ConfigService::getUserDataPath() + "/temp/save-" + QUuid::createUuid().toString(QUuid::Id128),
            versionPath(transfer.isConflict ? "conflicts" : "previous", save, modifiedAt, hash)};
}

void backUp(const Arrival& arrival) {
    const SavePair& save = arrival.save;
    const std::optional<LocalSave> current = LocalSave::readIfPresent(save.localPath);
    if (current.value_or(LocalSave()).hash != save.local.value_or(LocalSave()).hash)
        throw SaveChangedError(save.localPath + " changed during the sync");
    if (!current)
        return;
    copyFileAtomically(save.localPath, arrival.backup);
    if (!arrival.isConflict)
        pruneVersions(save);
}

/// Backs up every local save, then replaces each in one step. Gives what was put in place.
QList<LocalSave> install(const QList<Arrival>& arrivals) {
    QList<LocalSave> installed;
    for (const Arrival& arrival : arrivals) {
        // The save keeps the time at which it was played, which is what a later conflict is settled by.
        if (QFile file(arrival.path); file.open(QIODevice::ReadWrite))
            file.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedAtOf(*arrival.save.cloud)),
                             QFile::FileModificationTime);
        installed.append(LocalSave::read(arrival.path));
    }
    for (const Arrival& arrival : arrivals)
        backUp(arrival);
    for (const Arrival& arrival : arrivals)
        copyFileAtomically(arrival.path, arrival.save.localPath);
    return installed;
}

} // namespace

QCoro::Task<bool> uploadSave(SaveTransfer transfer, SyncRun run) {
    const SavePair& save = transfer.save;
    const auto read = [save, gameName = run.gameName] { return readUpload(save, gameName); };
    const SaveUpload outgoing = co_await onWorker(read);
    if (!run.mayMove())
        co_return false;

    const CloudResult check = co_await LuxSyncService::checkFile(outgoing);
    if (!run.mayMove())
        co_return false;
    require(check);

    QString keptFolder;
    if (transfer.isConflict) {
        const QString backup = conflictPath(save, modifiedAtOf(*save.cloud), hashOf(*save.cloud));
        const CloudResult kept = co_await LuxSyncService::downloadFile(*save.cloud, backup);
        if (!run.mayMove())
            co_return false;
        require(kept);
        LoggerService::w("Save conflict: the older cloud version is kept at " + backup);
        keptFolder = versionFolderOf(backup, save);
        run.keptOtherVersion(keptFolder);
    }

    const CloudAnswer<LuxSyncFile> stored = co_await LuxSyncService::uploadFile(outgoing);
    // Recorded even if a game has started meanwhile, or its next save would look like a conflict.
    if (!run.isCurrent())
        co_return false;
    require(stored);
    recordSync(save.localPath, run.accountId, *save.local,
               stored.value.fileModifiedAtTimestamp.value_or(outgoing.modifiedAt));
    LoggerService::i("Uploaded save " + save.cloudPath);
    // The device that made the version which lost learns of it at its next sync, which would otherwise take
    // this one without a word.
    if (!keptFolder.isEmpty() && !hashOf(*save.cloud).isEmpty())
        co_await postNotice(save, keptFolder, run.gameName);
    co_return true;
}

QCoro::Task<bool> downloadSaves(QList<SaveTransfer> transfers, SyncRun run) {
    if (transfers.isEmpty())
        co_return true;
    QList<Arrival> arrivals;
    const auto cleanUp = qScopeGuard([&arrivals] {
        for (const Arrival& arrival : arrivals)
            QFile::remove(arrival.path);
    });
    for (const SaveTransfer& transfer : transfers) {
        arrivals.append(expectArrival(transfer));
        const CloudResult result =
            co_await LuxSyncService::downloadFile(*transfer.save.cloud, arrivals.last().path);
        if (!run.mayMove())
            co_return false;
        require(result);
    }

    const auto replace = [arrivals] { return install(arrivals); };
    const QList<LocalSave> installed = co_await onWorker(replace);
    // A game that started this very moment may have read the old files. With no record, what it saves counts
    // as a conflict, and so the cloud's version is kept.
    if (!run.mayMove())
        co_return false;
    for (qsizetype i = 0; i < arrivals.size(); ++i) {
        const SavePair& save = arrivals[i].save;
        recordSync(save.localPath, run.accountId, installed[i], modifiedAtOf(*save.cloud));
        if (arrivals[i].isConflict) {
            LoggerService::w("Save conflict: the replaced local version is kept at " + arrivals[i].backup);
            run.keptOtherVersion(versionFolderOf(arrivals[i].backup, save));
        }
        LoggerService::i("Downloaded save " + save.cloudPath);
    }
    co_return true;
}

} // namespace lb
