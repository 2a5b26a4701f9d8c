/*
 * Keeps providers by id and looks the active one up at each call, passing on their change signals.
 */
#include "online/cloud/sync_manager.h"

#include "base/error.h"

namespace lb {

void SyncManager::registerProvider(ISyncProvider& provider) {
    providers.insert(provider.id(), &provider);
    connect(&provider, &ChangeNotifier::changed, this, &ChangeNotifier::changed);
    notifyListeners();
}

void SyncManager::restoreActive(const QString& id) {
    // Register providers first: an id that comes too early is dropped and the previous one stays.
    if (!providers.contains(id))
        return;
    activeProviderId = id;
    notifyListeners();
}

ISyncProvider& SyncManager::requireActive() const {
    ISyncProvider* provider = active();
    // Also null once a registered provider has been destroyed, since QPointer clears itself.
    if (!provider)
        throw Error("No sync provider is registered as " + activeProviderId);
    return *provider;
}

} // namespace lb
