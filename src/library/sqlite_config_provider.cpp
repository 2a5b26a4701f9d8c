// Start-up and settings. The systems and the scans are in the two files named after this one.

#include "library/sqlite_config_provider.h"

#include "audio/sfx_service.h"
#include "base/logger_service.h"
#include "data/achievements_game_list.h"
#include "data/config_service.h"
#include "data/database_files.h"
#include "data/detected_systems.h"
#include "data/sqlite_config_service.h"
#include "data/sqlite_service.h"
#include "data/start_reading.h"
#include "data/system_catalogue.h"
#include "data/system_detection.h"
#include "i18n/localization_service.h"
#include "library/scan_reading.h"

#include <QDir>

#include <algorithm>

namespace lb {

// The order matters: listeners of databaseOpened may still change the definition files, the sync
// then reads them, and the data is loaded from the synced tables. Exceptions end here, as
// lastError and a log entry.
void SqliteConfigProvider::initialize() {
    if (initialized)
        return;
    // The user may have put another file in its place since the last attempt.
    if (!lastError.isEmpty())
        SqliteService::closeDatabase();
    // A count and not a flag, because changes of the ROM folders raise it too and may overlap.
    ++loadsRunning;
    lastError.clear();
    notifyListeners();

    try {
        (void)SqliteService::getDatabase();
        emit databaseOpened();
        scan.status = "Syncing system databases...";
        notifyListeners();
        SqliteService::loadAndSyncSystems();
        SqliteService::refreshRetroAchievementsData();
        emit catalogueChanged();
        // The reading made ahead is optional; without it, loadInitialData reads everything itself.
        loadInitialData(StartReadingAhead::take(SqliteService::getDatabase()));

        initialized = true;
        // With no folders or with the setting off there is nothing to wait for, so the scan counts
        // as completed at once.
        startupScanPending = hasRomFolders() && settings.scanOnStartup;
        scan.isCompleted = !startupScanPending;
        for (const SystemModel& system : std::as_const(detected))
            SqliteService::addDetectedSystem(system.id, system.folderName);
    } catch (const std::exception& error) {
        fail("Error initializing SQLite system: " + errorText(error) + " - " +
             QDir::toNativeSeparators(ConfigService::getUserDataPath() + '/' + DatabaseFiles::kName));
        // Leaves no journal behind that would be replayed over a backup.
        SqliteService::closeDatabase();
    }
    // Reached after success and failure alike, as the handler does not rethrow. Each increment
    // needs this partner, or isLoading would stay true.
    --loadsRunning;
    notifyListeners();
}

void SqliteConfigProvider::reinitialize() {
    // Comes before the database is closed: it stops the operations that still use it, and when a
    // scan was running it reads the detected systems once more.
    cancelScans();
    SqliteService::closeDatabase();
    // initialize returns at once while this is set.
    initialized = false;
    settings = {};
    // Until the new database has delivered its settings, store refuses to write, so the blank ones
    // above cannot reach it.
    settingsLoaded = false;
    detected.clear();
    scan.isCompleted = false;
    lastError.clear();
    notifyListeners();
    initialize();
    emit gamesChanged();
}

void SqliteConfigProvider::reloadSystemDefinitions() {
    // A reading begun earlier matched its folders against the old catalogue. Without it, the next
    // scan reads for itself.
    readingAhead.reset();
    available = SqliteConfigService::loadAvailableSystems();
    emit catalogueChanged();
    notifyListeners();
}

void SqliteConfigProvider::loadInitialData(std::optional<StartReading> ahead) {
    if (ahead) {
        available = std::move(ahead->available);
        settings = std::move(ahead->settings);
        settingsLoaded = true;
        hidden = std::move(ahead->hidden);
        // Comes after the settings, as they hold the field and order by which the list is sorted.
        showDetectedSystems(std::move(ahead->detected));
    } else {
        readInitialData();
    }
    LoggerService::i(QString("Initial data loaded: %1 systems detected").arg(detected.size()));
}

// Failures weigh differently: hidden systems that cannot be read merely count as none, while a
// catalogue that cannot be read fails the start.
void SqliteConfigProvider::readInitialData() {
    try {
        available = SqliteConfigService::loadAvailableSystems();
        settings = SqliteConfigService::loadConfig();
        // A failed load is marked in the result. The program goes on with those settings, but
        // store will not write them.
        settingsLoaded = !settings.loadFailed;
        try {
            hidden = SqliteService::getHiddenSystems();
        } catch (const std::exception& error) {
            LoggerService::e("Error loading hidden systems: " + errorText(error));
            hidden.clear();
        }
        // Systems that cannot be read fail the start, or they would pass for a library that is yet to be
        // set up.
        if (!settingsLoaded)
            (void)SqliteService::getUserDetectedSystems();
    } catch (const std::exception& error) {
        LoggerService::e("Error loading initial data: " + errorText(error));
        throw;
    }
    refreshDetectedSystems();
}

void SqliteConfigProvider::fail(const QString& message) {
    lastError = message;
    LoggerService::e(message);
}

// The exception is part of the contract: tryToStore turns it into false and saveFailed, and
// removeRomFolder calls this inside a transaction, which must not commit when the settings were
// not saved.
void SqliteConfigProvider::store(const ConfigModel& changed) const {
    if (!settingsLoaded)
        throw Error("The stored settings could not be loaded, so they are left as they are");
    SqliteConfigService::saveConfig(changed);
}

bool SqliteConfigProvider::tryToStore(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const std::exception& error) {
        LoggerService::e("A setting was not saved: " + errorText(error));
        emit saveFailed(errorText(error));
        return false;
    }
}

// Changes a copy, stores it, and only then makes it current, so a failed write leaves `settings`
// as they were. T is deduced from the field and from the value, so both must have exactly the same
// type.
template <class T>
bool SqliteConfigProvider::update(T ConfigModel::*field, const T& value, const std::function<void()>& apply) {
    ConfigModel changed = settings;
    changed.*field = value;
    const bool stored = tryToStore([&] { store(changed); });
    if (stored) {
        // Must precede `apply`, because a callback such as the sorting goes by the current
        // settings. Listeners are told last and so see the finished result.
        settings = changed;
        if (apply)
            apply();
    }
    // After a failure too, so that a switch which has already moved goes back.
    notifyListeners();
    return stored;
}

bool SqliteConfigProvider::saveConfig() {
    // Without a ROM folder nothing is written, and that counts as success.
    return !hasRomFolders() || tryToStore([this] { store(settings); });
}

bool SqliteConfigProvider::completeSetup() {
    return update(&ConfigModel::setupCompleted, true);
}

bool SqliteConfigProvider::updateIsFullscreen(bool on) {
    return update(&ConfigModel::isFullscreen, on);
}

bool SqliteConfigProvider::updateBartopExitPoweroff(bool on) {
    return update(&ConfigModel::bartopExitPoweroff, on);
}

// The interface changes its language only once the choice is stored, so a failed save leaves the
// old one in use. Capturing by reference is enough, as update runs the callback before it returns.
bool SqliteConfigProvider::updateAppLanguage(const QString& language) {
    return update(&ConfigModel::appLanguage, language,
                  [&] { LocalizationService::instance().setLanguage(language); });
}

bool SqliteConfigProvider::updateUse12HourClock(bool on) {
    return update(&ConfigModel::use12HourClock, on);
}

bool SqliteConfigProvider::updateSfxEnabled(bool on) {
    return update(&ConfigModel::sfxEnabled, on, [&] { SfxService::instance().setEnabled(on); });
}

bool SqliteConfigProvider::updateAutoUpdateSystems(bool on) {
    return update(&ConfigModel::autoUpdateSystems, on);
}

bool SqliteConfigProvider::updateAutoUpdateApp(bool on) {
    return update(&ConfigModel::autoUpdateApp, on);
}

bool SqliteConfigProvider::updateIgnoreHiddenFiles(bool on) {
    return update(&ConfigModel::ignoreHiddenFiles, on);
}

bool SqliteConfigProvider::updateScanOnStartup(bool on) {
    return update(&ConfigModel::scanOnStartup, on);
}

bool SqliteConfigProvider::updateDockEnabled(bool on) {
    return update(&ConfigModel::dockEnabled, on);
}

bool SqliteConfigProvider::updateDockSlotCount(int count) {
    // Out-of-range counts are pulled to the nearest end and not refused: 0 is stored as 1, and
    // anything above kDockSlots as kDockSlots.
    return update(&ConfigModel::dockSlotCount, std::clamp(count, 1, ConfigModel::kDockSlots));
}

bool SqliteConfigProvider::updateNowPlayingDimLevel(int percent) {
    // A percentage: 120 is stored as 100 and -5 as 0.
    return update(&ConfigModel::nowPlayingDimLevel, std::clamp(percent, 0, 100));
}

bool SqliteConfigProvider::updateNowPlayingDimDelay(int seconds) {
    return update(&ConfigModel::nowPlayingDimDelay, seconds);
}

bool SqliteConfigProvider::updateFanartDimLevel(int percent) {
    return update(&ConfigModel::fanartDimLevel, std::clamp(percent, 0, 100));
}

bool SqliteConfigProvider::updateGameViewMode(const QString& mode) {
    return update(&ConfigModel::gameViewMode, mode);
}

bool SqliteConfigProvider::updateGameGridColumns(const QString& size) {
    return update(&ConfigModel::gameGridColumns, size);
}

bool SqliteConfigProvider::updateGameCarouselCardStyle(const QString& style) {
    return update(&ConfigModel::gameCarouselCardStyle, style);
}

bool SqliteConfigProvider::updateShowGameInfo(bool on) {
    return update(&ConfigModel::showGameInfo, on);
}

bool SqliteConfigProvider::updateHideRecentCard(bool hide) {
    return update(&ConfigModel::hideRecentCard, hide);
}

bool SqliteConfigProvider::updateSystemViewMode(const QString& mode) {
    return update(&ConfigModel::systemViewMode, mode);
}

bool SqliteConfigProvider::updateSystemGridColumns(const QString& size) {
    return update(&ConfigModel::systemGridColumns, size);
}

bool SqliteConfigProvider::updateVideoSound(bool on) {
    // An unchanged value succeeds without a write or a notification.
    return on == settings.videoSound || update(&ConfigModel::videoSound, on);
}

bool SqliteConfigProvider::toggleVideoSound() {
    return updateVideoSound(!settings.videoSound);
}

bool SqliteConfigProvider::updateSystemSortBy(const QString& field) {
    // A new field sorts the list again in memory, without reading the database. Choosing the
    // current one skips the write and the sorting.
    return field == settings.systemSortBy ||
           update(&ConfigModel::systemSortBy, field, [this] { sortDetectedSystems(); });
}

bool SqliteConfigProvider::updateSystemSortOrder(const QString& order) {
    // The sorting runs inside update, ahead of its notification, so listeners do not see the new
    // order setting with the old list.
    return order == settings.systemSortOrder ||
           update(&ConfigModel::systemSortOrder, order, [this] { sortDetectedSystems(); });
}

} // namespace lb
