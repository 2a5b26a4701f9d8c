/*
 * Passes word of a lost save version from the device that keeps it to the one that still has it in
 * use. postNotice uploads a small JSON file, noticesFor picks out of a cloud listing those that
 * concern the saves here, and readNotice fetches one. The two sides meet through noticePath: both
 * build the same path from the save's cloud path and the losing version's digest.
 */
#include "online/cloud/conflict_notice.h"

#include "base/error.h"
#include "base/files.h"
#include "base/json_text.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "models/json.h"
#include "models/row.h"
#include "online/cloud/lux_sync_service.h"

#include <QJsonObject>
#include <QScopeGuard>
#include <QSysInfo>
#include <QUuid>

namespace lb {
namespace {

QString deviceName() {
    const QString host = QSysInfo::machineHostName();
    // readNotice rejects a notice without a device name, hence the fallback for an empty host
    // name.
    return host.isEmpty() ? QSysInfo::prettyProductName() : host;
}

} // namespace

bool isNoticeName(const QString& name) {
    // The slash keeps out longer names such as ".conflicts2".
    return name.startsWith(QString(kNoticeFolder) + '/');
}

QString noticePath(const QString& cloudPath, const QString& lostHash) {
    // With the digest "ab12", "snes/saves/a.srm" becomes "snes/.conflicts/ab12/saves/a.srm.json".
    return cloudPath.section('/', 0, 0) + '/' + kNoticeFolder + '/' + lostHash + '/' +
           cloudPath.section('/', 1) + ".json";
}

QCoro::Task<> postNotice(SavePair save, QString keptFolder, QString gameName) {
    // The save must have a cloud version: that is the one that lost.
    const QString lostHash = hashOf(*save.cloud);
    const QByteArray contents =
        toJsonText(
            QJsonObject{{"lost_hash", lostHash}, {"kept_folder", keptFolder}, {"kept_by", deviceName()}})
            .toUtf8();
    const SaveUpload notice{noticePath(save.cloudPath, lostHash), gameName, contents, saveDigest(contents),
                            QDateTime::currentMSecsSinceEpoch()};
    const CloudAnswer<LuxSyncFile> stored = co_await LuxSyncService::uploadFile(notice);
    // Taken already: the same version lost before, and is kept in the same folder.
    if (!stored.success && stored.statusCode != LuxSyncService::kStatusChangedMeanwhile)
        LoggerService::w("Could not tell the other devices that " + save.cloudPath +
                         " lost: " + stored.message);
}

QList<LuxSyncFile> noticesFor(const QList<SavePair>& saves, const QList<LuxSyncFile>& listing,
                              const QString& accountId) {
    QHash<QString, LuxSyncFile> notices;
    for (const LuxSyncFile& file : listing)
        notices.insert(file.filePath, file);
    QList<LuxSyncFile> addressed;
    for (const SavePair& save : saves) {
        // With one side missing or equal digests, no version has lost.
        if (!save.local || !save.cloud || hashOf(*save.cloud) == save.local->hash)
            continue;
        const auto last = lastSyncOf(save.localPath, accountId);
        const auto notice = notices.constFind(noticePath(save.cloudPath, save.local->hash));
        // The file must still be what this account last synced; one changed since then gets no
        // notice here.
        if (last && !last->byAnotherAccount && last->fileHash == save.local->hash && notice != notices.cend())
            addressed.append(*notice);
    }
    return addressed;
}

QCoro::Task<std::optional<ConflictNotice>> readNotice(LuxSyncFile file) {
    // A random name keeps two reads at the same time out of each other's file.
    const QString path =
        ConfigService::getUserDataPath() + "/temp/notice-" + QUuid::createUuid().toString(QUuid::Id128);
    // Set up before the download, so that a partial file goes too, whichever way the coroutine
    // ends.
    const auto cleanUp = qScopeGuard([path] { QFile::remove(path); });
    const CloudResult fetched = co_await LuxSyncService::downloadFile(file, path);
    try {
        if (!fetched.success)
            throw Error(fetched.message);
        const Row notice = decodeJson(readFile(path)).toMap();
        const ConflictNotice read{textOf(notice.value("lost_hash")), textOf(notice.value("kept_folder")),
                                  textOf(notice.value("kept_by"))};
        // A JSON list, say, gives an empty map and fails here too.
        if (read.keptFolder.isEmpty() || read.keptBy.isEmpty())
            throw Error("it names no folder or device");
        co_return read;
    } catch (const std::exception& error) {
        LoggerService::w("Could not read the conflict notice " + file.filePath + ": " + errorText(error));
    }
    co_return std::nullopt;
}

} // namespace lb
