#pragma once

#include "base/change_notifier.h"
#include "models/game_model.h"
#include "models/sync_models.h"

#include <QCoroTask>

#include <optional>

namespace lb {

struct SyncQuota {
    qint64 usedBytes = 0;
    qint64 totalBytes = 0;
};

/// A place that saves are synced with, as the game screens see it. Notifies after every change.
/// Nothing here throws, and a task may be dropped without waiting for it.
class ISyncProvider : public ChangeNotifier {
public:
    [[nodiscard]] virtual QString id() const = 0;
    [[nodiscard]] virtual bool isAuthenticated() const = 0;
    [[nodiscard]] virtual SyncProviderStatus status() const = 0;

    /// Empty when there is none.
    [[nodiscard]] virtual QString lastError() const = 0;

    /// None until the game was synced or its switch changed.
    [[nodiscard]] virtual std::optional<GameSyncState> getGameSyncState(const QString& romname) const = 0;

    /// Finds the game's saves here and in the cloud and moves whatever differs. Does nothing while signed
    /// out, and moves nothing when the game's stored switch or its system's is off.
    virtual QCoro::Task<> detectGameSaveFiles(GameModel game) = 0;

    /// The same, but only for a game whose `cloudSyncEnabled` is set.
    virtual QCoro::Task<> syncGameSavesBeforeLaunch(GameModel game) = 0;

    /// Shows the switch in the game's state. The caller stores it.
    virtual void updateGameCloudSyncEnabled(const QString& romname, bool enabled) = 0;

    /// The game's card has shown the player that the game had two versions.
    virtual void markOtherVersionSeen([[maybe_unused]] const QString& systemFolder,
                                      [[maybe_unused]] const QString& romname) {}

    /// Reloads the quota and gives the last one known.
    virtual QCoro::Task<std::optional<SyncQuota>> getQuota() = 0;
};

} // namespace lb
