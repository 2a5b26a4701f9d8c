/*
 * Runs the rows of the settings tab: cloud sync, play-time reset, deletion and the choice of
 * emulator. A new game loads the emulators, refresh() builds the option rows from them, and
 * trigger() acts on the selected row. An edit changes a copy of the card's game, is stored in the
 * database first, and then goes to gameWasStored, whose signals lead back to refresh(). The option
 * rows keep the order of the emulators behind one default row, and trigger() relies on that to
 * find the emulator.
 */
#include "ui/screens/game_details/game_details_settings_tab.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/emulator_choice.h"
#include "data/emulator_queries.h"
#include "data/game_repository.h"
#include "data/game_rows.h"
#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/file_provider.h"
#include "library/launch_plan.h"
#include "library/sqlite_config_provider.h"
#include "online/cloud/sync_manager.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/confirm_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

bool isRetroArchCore(const CoreEmulatorModel& emulator) {
    const QString& id = emulator.uniqueId;
    return id.contains(".ra.") || id.contains(".ra32.") || id.contains(".ra64.");
}

/// Gives whether the game is gone. A failure is logged and shown.
QCoro::Task<bool> deleteGame(GameToDelete game) {
    // The game is taken by value, so it lives in the coroutine for as long as the deletion takes,
    // even when the tab is left.
    try {
        co_await GameRepository::deleteGame(game, FileProvider::instance().media());
        co_return true;
    } catch (const std::exception& error) {
        LoggerService::e("Game deletion failed: " + errorText(error));
    }
    AppNotification::showNotification(translate("delete_game_failed"), ToastKind::error);
    co_return false;
}

} // namespace

void GameDetailsSettingsTab::onShow() {
    // Another game resets the selected row and reloads the emulators, while a newer record of the
    // same game arrives as syncChanged and keeps the row.
    connect(&card, &GameDetailsCardList::selectionMoved, this, &GameDetailsSettingsTab::startOver);
    connect(&card, &GameDetailsCardList::syncChanged, this, &GameDetailsSettingsTab::refresh);
    startOver();
}

void GameDetailsSettingsTab::startOver() {
    // Only a wish: select() moves it on to the play-time row when there is no cloud row.
    selectedRow = CloudRow;
    loadEmulators();
    refresh();
}

void GameDetailsSettingsTab::loadEmulators() {
    // Cleared first, so that a missing system or a failed query leaves no emulators of the game
    // before.
    emulators.clear();
    if (card.system().id.isEmpty())
        return;
    try {
        emulators = SqliteService::getEmulatorsForSystemCurrentOs(card.system().id);
        if (!EmulatorRepository::getRetroArchExecutablePath().isEmpty())
            for (CoreEmulatorModel& emulator : emulators)
                emulator.isInstalled |= isRetroArchCore(emulator);
        // Only those that neither the database nor the RetroArch path has marked are searched for.
        for (CoreEmulatorModel& emulator : emulators)
            if (!emulator.isInstalled)
                emulator.isInstalled = !findEmulator(card.system().folderName, emulator.uniqueId).isEmpty();
    } catch (const std::exception& error) {
        LoggerService::e("Emulator enumeration failed: " + errorText(error));
    }
}

void GameDetailsSettingsTab::refresh() {
    QList<EmulatorOption> rows;
    // With fewer than two emulators there is nothing to choose, and no option rows are shown.
    if (emulators.size() >= 2) {
        for (const CoreEmulatorModel& emulator : std::as_const(emulators))
            rows << EmulatorOption{.name = emulator.name,
                                   .isInstalled = emulator.isInstalled,
                                   .hasAchievements = emulator.isretroAchievementsCompatible,
                                   .isActive = emulator.uniqueId == card.game().emulatorName};
        // The default is active when no emulator matches the game's override, which includes an
        // override that names an emulator missing from this list. Two emulators make three rows.
        rows.prepend({.name = translate("system_default"),
                      .isDefault = true,
                      .isActive = std::ranges::none_of(rows, &EmulatorOption::isActive)});
    }
    options.setItems(rows);
    // The number of rows may have shrunk, so the selection is clamped again; this also emits
    // changed().
    select(selectedRow);
}

void GameDetailsSettingsTab::select(int row) {
    // Two emulators give three option rows, so the last row is DeleteRow + 3. With
    // SystemDefaultRow right after DeleteRow, trigger() turns that into index 1, the second
    // emulator.
    selectedRow =
        std::clamp<int>(row, hasCloudRow() ? CloudRow : PlayTimeRow, DeleteRow + options.rowCount());
    emit changed();
}

void GameDetailsSettingsTab::tapRow(int row) {
    SfxService::instance().playNavSound();
    select(row);
    trigger();
}

void GameDetailsSettingsTab::trigger() {
    switch (selectedRow) {
    case CloudRow:
        toggleCloudSync();
        break;
    case PlayTimeRow:
        resetPlayTime();
        break;
    case DeleteRow:
        confirmDeleteGame();
        break;
    case SystemDefaultRow:
        setEmulatorOverride(std::nullopt);
        break;
    default:
        // The row after the default one is index 0. An emulator that is not installed can be
        // selected, but triggering it does nothing.
        if (const CoreEmulatorModel& emulator = emulators.at(selectedRow - SystemDefaultRow - 1);
            emulator.isInstalled)
            setEmulatorOverride(emulator);
    }
}

QCoro::Task<> GameDetailsSettingsTab::setCloudSync(bool enabled) {
    ISyncProvider* provider = SyncManager::instance().active();
    // A second press is refused until the sync started by the first has ended.
    if (isTogglingCloudSync || !provider)
        co_return;

    const Guard shown = guard();
    GameModel game = card.game();
    game.cloudSyncEnabled = enabled;
    isTogglingCloudSync = true;
    try {
        SqliteService::updateRomCloudSyncEnabled(card.storedFolder(), game.romname, enabled);
        provider->updateGameCloudSyncEnabled(game.romname, enabled);
        // Comes before the sync, so the card shows the new state without waiting for it. A sync
        // that fails is logged, and the stored setting stays.
        card.gameWasStored(game);
        if (enabled)
            co_await provider->syncGameSavesBeforeLaunch(game);
    } catch (const std::exception& error) {
        LoggerService::e("Cloud-sync status update failed: " + errorText(error));
    }
    // When the tab has been left during the sync, its members must not be touched.
    if (!shown)
        co_return;
    isTogglingCloudSync = false;
    emit changed();
}

void GameDetailsSettingsTab::resetPlayTime() {
    GameModel game = card.game();
    // Without play time there is nothing to reset, and no notification appears.
    if (game.playTime <= 0)
        return;
    try {
        SqliteService::resetRomPlayTime(card.storedFolder(), game.romname, game.romPath);
    } catch (const std::exception& error) {
        LoggerService::e("Play-time reset operation failed: " + errorText(error));
        // The card goes on showing the old play time, since the stored one has not changed.
        return;
    }
    game.playTime = 0;
    game.lastPlayed = {};
    card.gameWasStored(game);
    AppNotification::showNotification("Play time reset", ToastKind::success);
    // It may have been the recent game.
    SqliteDatabaseProvider::instance().refresh();
}

// An empty value removes the override: both the emulator and its operating system are cleared in
// the database. The empty emulatorName then makes refresh() mark the default row as active.
void GameDetailsSettingsTab::setEmulatorOverride(const std::optional<CoreEmulatorModel>& emulator) {
    GameModel game = card.game();
    try {
        SqliteService::setRomEmulatorOverride(
            card.storedFolder(), game.romname, emulator ? std::optional(emulator->uniqueId) : std::nullopt,
            emulator ? std::optional(emulator->osId) : std::nullopt, game.romPath);
    } catch (const std::exception& error) {
        LoggerService::e("Emulator override persistence failed: " + errorText(error));
        return;
    }
    game.emulatorName = emulator ? emulator->uniqueId : QString();
    card.gameWasStored(game);
}

QCoro::Task<> GameDetailsSettingsTab::confirmDeleteGame() {
    SfxService::instance().playNavSound();

    // The list may be reloaded under the dialog; what goes is the game that the dialog names.
    const GameModel game = card.game();
    // The game's own system id comes first, and the card's system stands in when the record has
    // none.
    const GameToDelete target{.systemId = game.appSystemId.isEmpty() ? card.system().id : game.appSystemId,
                              .systemFolder = card.storedFolder(),
                              .filename = game.romname,
                              .romPath = game.romPath};
    const Guard shown = guard();
    // The list page can be destroyed while the dialog or the deletion is awaited, and this pointer
    // is then null.
    const QPointer<SystemGamesList> list(&card.list());
    auto* dialog = new ConfirmDialog({.title = translate("delete_game"),
                                      .subject = '"' + titleOf(game) + '"',
                                      .message = translate("delete_game_confirm_body"),
                                      .icon = "delete",
                                      .confirmLabel = translate("delete_game_confirm"),
                                      .destructive = true,
                                      .layerName = "delete_game_dialog"});
    const bool confirmed = co_await Navigator::instance().ask(dialog, Navigator::Presentation::Modal);
    // isDeleting is tested after the dialog, not before, because another deletion may have begun
    // while it was open.
    if (!confirmed || !shown || isDeleting)
        co_return;

    isDeleting = true;
    emit changed();
    const bool isGone = co_await deleteGame(target);
    if (shown) {
        isDeleting = false;
        emit changed();
    }
    // deleteGame has already logged and shown the failure, and the list keeps its game.
    if (!isGone)
        co_return;

    // The list and the systems' counts follow even when this tab has been left meanwhile.
    if (list)
        list->handleGameDeleted(game.key());
    if (SqliteDatabaseProvider::exists()) {
        SqliteConfigProvider::instance().refreshDetectedSystems();
        SqliteDatabaseProvider::instance().refresh();
    }
}

// Without a provider, or without a signed-in account, the selectable rows begin at the play-time
// row.
bool GameDetailsSettingsTab::hasCloudRow() {
    const ISyncProvider* provider = SyncManager::instance().active();
    return provider && provider->isAuthenticated();
}

bool GameDetailsSettingsTab::cloudSyncEnabled() const {
    return card.game().cloudSyncEnabled;
}

} // namespace lb
