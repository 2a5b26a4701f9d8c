// The cloud account and the syncing of saves.

#include "app/application.h"
#include "app/play_sync.h"
#include "i18n/translation.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "library/retroarch_config_service.h"
#include "library/sqlite_config_provider.h"
#include "online/cloud/auth_service.h"
#include "online/cloud/billing_service.h"
#include "online/cloud/lux_sync_adapter.h"
#include "online/cloud/lux_sync_provider.h"
#include "online/cloud/notification_service.h"
#include "online/cloud/sync_manager.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

/// Long enough to read a folder's path.
constexpr Milliseconds kOtherVersionNoticeTime = 12s;

/// Waits for the game to end: behind an emulator, nobody would see it.
QCoro::Task<> tellOfOtherVersion(GameSyncState state) {
    // The state is a parameter by value, so the coroutine keeps its own copy during a wait that
    // may outlast the caller's.
    co_await GameLaunchManager::instance().untilIdle();
    const QString game = state.gameName.isEmpty() ? state.romname : state.gameName;
    // The device may be unknown; a separate text then names only the game and the folder.
    const QString text =
        state.otherVersionDevice.isEmpty()
            ? translate("two_versions_kept", {{"game", game}, {"folder", state.otherVersionFolder}})
            : translate("two_versions_kept_on", {{"game", game},
                                                 {"device", state.otherVersionDevice},
                                                 {"folder", state.otherVersionFolder}});
    AppNotification::showNotification(text, ToastKind::info,
                                      {.icon = "history", .duration = kOtherVersionNoticeTime});
}

} // namespace

// Needs the settings from startLibrary. Each object is made after those it is given, and since
// they are destroyed in reverse, the adapter goes before the provider and the provider before the
// account service.
void Application::startCloud() {
    create<RetroArchConfigService>();
    auto& auth = create<AuthService>();
    auto& provider = create<LuxSyncProvider>();
    provider.setAuthService(auth);
    // The task is dropped, not awaited: the coroutine runs on by itself, and the provider is not
    // held up until the game ends.
    provider.setOtherVersionNotice([](const GameSyncState& state) { tellOfOtherVersion(state); });
    provider.setGameRunningCheck([](const QString& systemFolder) {
        const GameService& games = GameService::instance();
        // An active session answers true for every system, whichever folder is asked about.
        // Without one, only a folder whose emulator is still open does.
        return games.isSessionActive() || games.isEmulatorOpenFor(systemFolder);
    });

    auto& adapter = create<LuxSyncAdapter>(provider);
    auto& sync = create<SyncManager>();
    // Registered before the saved choice is restored, so that the adapter is already there to be
    // chosen.
    sync.registerProvider(adapter);
    sync.restoreActive(SqliteConfigProvider::instance().config().activeSyncProvider);

    create<PlaySync>();
    create<BillingService>();
    create<NotificationService>();

    // Not awaited: the first screen waits for neither the keyring nor the network.
    auth.initialize();
}

} // namespace lb
