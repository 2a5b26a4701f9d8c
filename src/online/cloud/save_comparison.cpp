/*
 * Plans the sync of a game's saves in two steps and moves no file itself. `pairSaves` lines up
 * local and cloud saves by the name that follows the prefix, then `decideSaveAction` picks a
 * direction for one pair, relying on at least one side being filled.
 */
#include "online/cloud/save_comparison.h"

#include "base/logger_service.h"
#include "online/cloud/conflict_notice.h"

namespace lb {

QString hashOf(const LuxSyncFile& file) {
    return file.fileHash.toLower();
}

qint64 modifiedAtOf(const LuxSyncFile& file) {
    return file.fileModifiedAtTimestamp.value_or(file.createdAt.toMSecsSinceEpoch());
}

QList<SavePair> pairSaves(const LocalSaves& local, const QList<LuxSyncFile>& cloudFiles,
                          const QString& prefix) {
    QMap<QString, SavePair> pairs;
    for (const auto& [name, save] : local.files.asKeyValueRange())
        pairs.insert(name, {prefix + name, local.pathOf(name), save, std::nullopt});

    // A match replaces the entry but carries its local half over, so the local saves must be in
    // the map first. Empty cloud files count as absent.
    for (const LuxSyncFile& file : cloudFiles) {
        if (!file.filePath.startsWith(prefix) || file.fileSize <= 0)
            continue;
        const QString name = file.filePath.mid(prefix.size());
        if (isNoticeName(name))
            continue;
        if (const QString path = local.pathOf(name); !path.isEmpty())
            pairs.insert(name, {file.filePath, path, pairs.value(name).local, file});
        else if (local.owner.mentions(name))
            LoggerService::w("Ignored the cloud's " + file.filePath +
                             ": the game's emulator keeps no saves in that place");
    }
    return pairs.values();
}

SaveAction decideSaveAction(const SavePair& save, const std::optional<LastSync>& lastSync) {
    if (!save.cloud)
        return SaveAction::upload;
    if (!save.local)
        return SaveAction::download;

    const QString cloudHash = hashOf(*save.cloud);
    const qint64 cloudTime = modifiedAtOf(*save.cloud);
    if (cloudHash == save.local->hash)
        return SaveAction::none;

    if (lastSync && lastSync->byAnotherAccount) {
        // Nobody has played since the other account's sync, so that save must not enter this account.
        if (save.local->hash == lastSync->fileHash)
            return SaveAction::downloadOverConflict;
    } else if (lastSync) {
        const bool localChanged = save.local->hash != lastSync->fileHash;
        // Without a hash from the server, only the time can reveal a change.
        const bool cloudChanged =
            cloudHash.isEmpty() ? cloudTime != lastSync->cloudUpdatedAt : cloudHash != lastSync->fileHash;
        if (!cloudChanged)
            return localChanged ? SaveAction::upload : SaveAction::none;
        // A cloud file that went back in time does not descend from ours: it is a namesake's, or was
        // restored from an old backup.
        if (!localChanged && cloudTime > lastSync->cloudUpdatedAt)
            return SaveAction::download;
    }
    // Also reached without a history; equal times keep this machine's save. Say the last sync was
    // hash a at 1000, the local save is still a, and the cloud has b at 900: the plain download
    // above is refused, and a local time of 800 gives `downloadOverConflict`.
    return cloudTime > save.local->modifiedAt ? SaveAction::downloadOverConflict
                                              : SaveAction::uploadOverConflict;
}

} // namespace lb
