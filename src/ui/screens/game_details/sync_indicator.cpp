/*
 * Turns the cloud state of a game's save into the label key, icon and colour that the card's
 * footer shows. Conditions are tested from the widest to the narrowest: no usable cloud hides the
 * indicator, then the game's own switch, then a sync in progress, and after those the state
 * recorded for this game. An error held by the provider replaces the result of that state, and a
 * kept second version replaces the plain up-to-date look.
 */
#include "ui/screens/game_details/sync_indicator.h"

#include "models/system_model.h"
#include "online/cloud/sync_provider.h"
#include "ui/screens/game_details/detail_tabs.h"
#include "ui/themes/theme.h"

namespace lb {
namespace {

constexpr QRgb kProviderError = 0xFFE53E3E;
constexpr QRgb kUpToDate = 0xFF79AA41;

// A disabled status leaves the switch and gets the neutral "ready" look at the end.
SyncIndicator indicatorOf(GameSyncStatus status) {
    const Theme& theme = Theme::instance();
    switch (status) {
    case GameSyncStatus::noSaveFound:
        return {"no_save", "download", theme.grey()};
    case GameSyncStatus::localOnly:
        return {"upload", "cloud_upload", theme.orange()};
    case GameSyncStatus::cloudOnly:
        return {"download", "cloud_download", theme.lightBlue()};
    case GameSyncStatus::upToDate:
        return {"synced", "check_circle", kUpToDate};
    case GameSyncStatus::syncing:
        return {"syncing", "sync", theme.lightBlue()};
    case GameSyncStatus::quotaExceeded:
        return {"quota", "storage", theme.redAccent()};
    case GameSyncStatus::missingEmulator:
        return {"no_emulator", "videogame_asset_off", theme.orange()};
    case GameSyncStatus::error:
        return {"error", "error", theme.red()};
    case GameSyncStatus::disabled:
        break;
    }
    return {"ready", "sync", theme.lightBlue()};
}

} // namespace

SyncIndicator syncIndicatorFor(const GameModel& game, const SystemModel& system,
                               const ISyncProvider* provider) {
    // The null test has to come first, as the rest of the condition calls the provider. The empty
    // result has an empty label key, which hides the indicator.
    if (!provider || !provider->isAuthenticated() || !system.luxsync.sync || system.folderName == "android" ||
        !hasScreenScraper(system))
        return {};
    if (!game.cloudSyncEnabled)
        return {"cloud_sync_disabled", "cloud_off", Theme::instance().onSurface()};
    if (provider->status() == SyncProviderStatus::syncing)
        return indicatorOf(GameSyncStatus::syncing);

    const std::optional<GameSyncState> state = provider->getGameSyncState(game.romname);
    // A game without a recorded state counts as disabled and so shows "ready". It also means that
    // upToDate implies a state, which the dereference of state further down relies on.
    const GameSyncStatus status = state ? state->status : GameSyncStatus::disabled;
    SyncIndicator indicator = provider->lastError().isEmpty()
                                  ? indicatorOf(status)
                                  : SyncIndicator{"error", "error", kProviderError};
    // Until the player has seen it here, also after a restart, so that one who missed the notice still learns
    // of the kept version.
    if (status == GameSyncStatus::upToDate && !state->otherVersionFolder.isEmpty() &&
        provider->lastError().isEmpty())
        indicator = {kTwoVersionsLabel, "history", Theme::instance().orange()};
    // The hint follows the game's own status, so an error of the provider alone shows the error
    // look without it.
    indicator.hasStickHint = status == GameSyncStatus::error;
    return indicator;
}

} // namespace lb
