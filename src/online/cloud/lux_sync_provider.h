#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "models/game_model.h"
#include "models/lux_sync_models.h"
#include "models/sync_models.h"
#include "online/cloud/cloud_api.h"

#include <QFuture>
#include <QPointer>

namespace lb {

class AuthService;
struct SystemModel;

/// The sync engine, and what is known of the signed-in account's cloud storage. All of that is forgotten
/// when the account changes. Notifies after every change; nothing here throws.
class LuxSyncProvider : public ChangeNotifier, public AppWide<LuxSyncProvider> {
public:
    /// Follows the service's changes from then on.
    void setAuthService(AuthService& service);
    [[nodiscard]] bool isLuxSyncAuthenticated() const;

    /// While `isRunning` answers true for a system's folder name, none of its saves is moved: the emulator
    /// may have it open.
    void setGameRunningCheck(std::function<bool(const QString&)> isRunning) {
        isGameRunning = std::move(isRunning);
    }

    /// Told, once for each conflict, which game had two versions and the folder that keeps the one that lost:
    /// on this device, or on the one that found the conflict when it was this device's version that lost.
    using OtherVersionNotice = std::function<void(const GameSyncState&)>;
    void setOtherVersionNotice(OtherVersionNotice notice) { tellOtherVersion = std::move(notice); }

    [[nodiscard]] const QList<LuxSyncFile>& onlineFiles() const { return files; }
    /// Whether `onlineFiles` is what the server last listed for this account.
    [[nodiscard]] bool hasLoadedOnlineFiles() const { return filesLoaded; }
    [[nodiscard]] bool isLoadingFiles() const { return listingsUnderWay > 0; }
    [[nodiscard]] const std::optional<LuxSyncQuota>& quota() const { return storage; }

    /// Each gives whether it succeeded. A failure empties the list, but keeps the last quota.
    QCoro::Task<bool> loadOnlineFiles();
    QCoro::Task<bool> loadQuota();
    QCoro::Task<bool> deleteOnlineFile(QString id);

    /// Why the last sync failed; empty when it did not.
    [[nodiscard]] const QString& lastError() const { return errorMessage; }
    [[nodiscard]] std::optional<GameSyncState> getGameSyncState(const QString& romname) const;
    void updateGameCloudSyncEnabled(const QString& romname, bool enabled);
    /// The game's card has shown that it had two versions: after a restart, it no longer does.
    void markOtherVersionSeen(const QString& systemFolder, const QString& romname);

    /// Syncs the game's saves, after the syncs asked for earlier: games may share a memory card.
    QCoro::Task<> detectGameSaveFiles(GameModel game);

private:
    using Check = std::function<bool()>;

    void followAccount();
    /// Answers true for as long as this provider lives and the present account stays signed in.
    [[nodiscard]] Check sameSession();

    QCoro::Task<CloudAnswer<QList<LuxSyncFile>>> listFiles(QString prefix);
    QCoro::Task<GameSyncStatus> syncGame(GameModel game, Check isCurrent);
    QCoro::Task<GameSyncStatus> compareAndTransfer(GameModel game, SystemModel system, Check isWanted);
    void setGameState(const GameModel& game, GameSyncStatus status);

    struct OtherVersion {
        QString folder;
        /// Empty for this one.
        QString device;
    };
    /// Brings back what an earlier run knew, unless the player has seen it or removed the folder.
    void recallOtherVersion(const QString& systemFolder, const QString& romname);
    void keepOtherVersion(const QString& systemFolder, const QString& romname, const OtherVersion& version);

    QPointer<AuthService> auth;
    /// None while signed out.
    std::optional<QString> accountId;
    int session = 0;
    std::function<bool(const QString&)> isGameRunning = [](const QString&) { return false; };
    OtherVersionNotice tellOtherVersion = [](const GameSyncState&) {};

    QList<LuxSyncFile> files;
    bool filesLoaded = false;
    int listingsUnderWay = 0;
    std::optional<LuxSyncQuota> storage;

    QHash<QString, GameSyncState> gameStates;
    /// By ROM file name, as in `GameSyncState`.
    QHash<QString, OtherVersion> otherVersions;
    /// Games whose player has not been told yet of the version that was kept.
    QSet<QString> untold;
    QSet<QString> seenOnTheCard;
    QString errorMessage;
    QFuture<void> lastQueuedSync;
};

} // namespace lb
