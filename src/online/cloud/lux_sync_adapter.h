/*
 * Lets code that knows only `ISyncProvider` work with the `LuxSyncProvider`. The adapter holds
 * just a reference and answers from the provider's state, so it has nothing to keep in step when
 * the account changes.
 */
#pragma once

#include "online/cloud/sync_provider.h"

namespace lb {

class LuxSyncProvider;

/// Presents the `LuxSyncProvider`, which must outlive it, as a sync provider.
class LuxSyncAdapter final : public ISyncProvider {
public:
    explicit LuxSyncAdapter(LuxSyncProvider& provider);

    QString id() const override;
    bool isAuthenticated() const override;
    SyncProviderStatus status() const override;
    QString lastError() const override;
    std::optional<GameSyncState> getGameSyncState(const QString& romname) const override;
    QCoro::Task<> detectGameSaveFiles(GameModel game) override;
    QCoro::Task<> syncGameSavesBeforeLaunch(GameModel game) override;
    void updateGameCloudSyncEnabled(const QString& romname, bool enabled) override;
    void markOtherVersionSeen(const QString& systemFolder, const QString& romname) override;
    // Gives none when no quota is known for the account, or when the adapter was destroyed during
    // the wait.
    QCoro::Task<std::optional<SyncQuota>> getQuota() override;

private:
    LuxSyncProvider& provider;
};

} // namespace lb
