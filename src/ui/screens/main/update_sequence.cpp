/*
 * Runs the start-up work of the main screen as one coroutine: a pending library scan, the offer of
 * an app update, then the offer of new system definitions, followed by another scan if they were
 * taken. The first scan overlaps the checks and is awaited just before the second. The guard is
 * asked again after the waits, as the screen may have left meanwhile.
 */
#include "ui/screens/main/update_sequence.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "library/game_launch_manager.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/updates/systems_update_dialog.h"
#include "ui/screens/updates/update_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

QCoro::Task<> scanIfPending() {
    auto& library = SqliteConfigProvider::instance();
    // `consumeStartupScan` stands first so that it is called even when there are no folders; the
    // other way round, && would skip it.
    if (library.consumeStartupScan() && library.hasRomFolders())
        co_await library.scanSystems();
}

/// True when it was accepted. A slow server's answer may find the user already playing.
template <class Dialog, class Update>
QCoro::Task<bool> offer(std::optional<Update> update, Screen::Guard mainScreen) {
    // Nothing to offer, or the screen left while the server was being asked.
    if (!update || !mainScreen)
        co_return false;
    if (!GameLaunchManager::instance().isIdle())
        LoggerService::i("AppScreen: An update will be offered after the game");
    co_await GameLaunchManager::instance().untilIdle();
    // The game may have lasted long, so the guard's earlier answer no longer counts.
    if (!mainScreen)
        co_return false;
    // Made after the last early return, so that no dialog is left without an owner.
    Screen* dialog = new Dialog(*update);
    co_return co_await Navigator::instance().ask(dialog, Navigator::Presentation::Modal);
}

/// True when the update is being installed.
QCoro::Task<bool> checkAndShowAppUpdate(Screen::Guard mainScreen) {
    // An error here counts as no update, so a failed app check still lets the systems check run.
    try {
        const std::optional<UpdateInfo> update = co_await UpdateService::checkForUpdates();
        co_return co_await offer<UpdateDialog>(update, mainScreen);
    } catch (const std::exception& error) {
        LoggerService::e("AppScreen: App update check failure", errorText(error));
        co_return false;
    }
}

/// True when a new catalogue is in force.
QCoro::Task<bool> checkAndShowSystemsUpdate(Screen::Guard mainScreen) {
    try {
        const std::optional<SystemsUpdateInfo> update = co_await SystemsUpdateService::checkForUpdate();
        const bool updated = co_await offer<SystemsUpdateDialog>(update, mainScreen);
        if (!updated || !mainScreen)
            co_return false;
        // Has to come before the answer true, on which the caller scans the library with the new
        // definitions.
        SqliteConfigProvider::instance().reloadSystemDefinitions();
        co_return true;
    } catch (const std::exception& error) {
        LoggerService::e("AppScreen: Systems update check failure", errorText(error));
        co_return false;
    }
}

} // namespace

QCoro::Task<> runUpdateSequence(Screen::Guard mainScreen) {
    if (!mainScreen)
        co_return;
    try {
        // Runs alongside whatever follows.
        QCoro::Task<> startupScan = scanIfPending();

        auto& library = SqliteConfigProvider::instance();
        if (library.config().autoUpdateApp) {
            const bool installing = co_await checkAndShowAppUpdate(mainScreen);
            // Once an update is being installed, no second dialog is opened and no further scan
            // begun.
            if (installing)
                co_return;
        }
        // The setting is read after the app update's dialog has gone, so a change made by then
        // counts.
        if (!mainScreen || !library.config().autoUpdateSystems)
            co_return;
        const bool updated = co_await checkAndShowSystemsUpdate(mainScreen);
        if (!updated)
            co_return;

        // A scan refuses to start beside another.
        co_await startupScan;
        // Waiting for the first scan gave the screen time to leave.
        if (mainScreen)
            co_await library.scanSystems();
    } catch (const std::exception& error) {
        LoggerService::e("AppScreen: Failed to initiate update sequence", errorText(error));
    }
}

} // namespace lb
