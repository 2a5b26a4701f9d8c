#pragma once

#include "base/app_wide.h"
#include "online/cloud/sync_provider.h"

#include <QHash>
#include <QPointer>

namespace lb {

inline constexpr auto kLuxSyncProviderId = "luxsync";

/// The sync providers by id, and the active one. Notifies whenever one of them does.
class SyncManager : public ChangeNotifier, public AppWide<SyncManager> {
public:
    /// The caller keeps owning the provider.
    void registerProvider(ISyncProvider& provider);

    /// Changes nothing when no provider has that id.
    void restoreActive(const QString& id);

    [[nodiscard]] const QString& activeId() const { return activeProviderId; }

    /// Null when no provider is registered under the active id.
    [[nodiscard]] ISyncProvider* active() const { return providers.value(activeProviderId); }

    /// Throws `Error` where `active` is null.
    [[nodiscard]] ISyncProvider& requireActive() const;

private:
    QHash<QString, QPointer<ISyncProvider>> providers;
    QString activeProviderId = kLuxSyncProviderId;
};

} // namespace lb
