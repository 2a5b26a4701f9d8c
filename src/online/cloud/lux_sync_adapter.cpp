/*
 * Passes the calls of the sync-provider interface on to the `LuxSyncProvider` it refers to and
 * stores no sync state itself. Status, error and quota are read from the provider at the time of
 * the call, and the provider's change signal is sent on as the adapter's own, so whoever listens
 * here hears of changes made there.
 */
#include "online/cloud/lux_sync_adapter.h"

#include "online/cloud/lux_sync_provider.h"
#include "online/cloud/sync_manager.h"

namespace lb {

LuxSyncAdapter::LuxSyncAdapter(LuxSyncProvider& provider) : provider(provider) {
    connect(&provider, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
}

QString LuxSyncAdapter::id() const {
    return kLuxSyncProviderId;
}

bool LuxSyncAdapter::isAuthenticated() const {
    return provider.isLuxSyncAuthenticated();
}

SyncProviderStatus LuxSyncAdapter::status() const {
    // A remaining error outranks the sign-in state: a signed-in account whose last sync failed
    // shows `error` until the next sync or a change of account clears the message.
    if (!lastError().isEmpty())
        return SyncProviderStatus::error;
    return isAuthenticated() ? SyncProviderStatus::connected : SyncProviderStatus::disconnected;
}

QString LuxSyncAdapter::lastError() const {
    return provider.lastError();
}

std::optional<GameSyncState> LuxSyncAdapter::getGameSyncState(const QString& romname) const {
    return provider.getGameSyncState(romname);
}

QCoro::Task<> LuxSyncAdapter::detectGameSaveFiles(GameModel game) {
    return provider.detectGameSaveFiles(std::move(game));
}

QCoro::Task<> LuxSyncAdapter::syncGameSavesBeforeLaunch(GameModel game) {
    if (game.cloudSyncEnabled)
        co_await provider.detectGameSaveFiles(game);
}

void LuxSyncAdapter::updateGameCloudSyncEnabled(const QString& romname, bool enabled) {
    provider.updateGameCloudSyncEnabled(romname, enabled);
}

void LuxSyncAdapter::markOtherVersionSeen(const QString& systemFolder, const QString& romname) {
    provider.markOtherVersionSeen(systemFolder, romname);
}

QCoro::Task<std::optional<SyncQuota>> LuxSyncAdapter::getQuota() {
    // The adapter may be gone after the wait, and `provider` is reached through it, so `alive` has
    // to be tested first. When loading fails, a quota loaded earlier is still given.
    const QPointer alive(this);
    co_await provider.loadQuota();
    if (!alive || !provider.quota())
        co_return std::nullopt;
    co_return SyncQuota{provider.quota()->usedQuota, provider.quota()->totalQuota};
}

} // namespace lb
