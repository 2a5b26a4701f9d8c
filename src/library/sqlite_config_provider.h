#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "base/clock.h"
#include "data/rom_folders.h"
#include "data/scan_summary.h"
#include "data/system_catalogue.h"
#include "models/config_model.h"
#include "models/system_model.h"

#include <QCoroTask>
#include <QSet>

#include <functional>
#include <memory>
#include <stop_token>

namespace lb {

struct ScanRequest;

namespace SqliteDatabaseService {
class ScanPlanning;
}
class ScanReadingAhead;
struct ScanReading;
struct StartReading;

/// The user's settings, the systems of the library, and the state of start-up and scanning.
///
/// Nothing here throws. An operation that returns `bool` gives false when its change could not be
/// stored: the old value then holds, and `saveFailed` has been emitted.
class SqliteConfigProvider : public ChangeNotifier, public AppWide<SqliteConfigProvider> {
    Q_OBJECT

public:
    static constexpr int kMaxRomFolders = 5;
    static constexpr Milliseconds kPauseBetweenSystems = 100ms;

    /// Asks the user for a folder under a title; gives an empty text when they cancel.
    using FolderPicker = std::function<QCoro::Task<QString>(QString title)>;

    ~SqliteConfigProvider() override { lifetime.request_stop(); }

    // Start-up.

    /// Opens the database, rebuilds the catalogue and loads everything. Does nothing once it has
    /// succeeded; a failure sets `errorMessage`.
    void initialize();
    /// Starts over, with the database of the user-data folder that is now configured.
    void reinitialize();
    /// Reads the catalogue again after an update.
    void reloadSystemDefinitions();
    /// Whether a scan at start-up is wanted; true only once.
    bool consumeStartupScan() { return std::exchange(startupScanPending, false); }
    /// When a scan at start-up is wanted, begins its reading on a worker, so that it is ready by the time
    /// the scan begins. Writes nothing.
    void readAheadForStartupScan();

    [[nodiscard]] bool isInitialized() const { return initialized; }
    [[nodiscard]] bool pendingStartupScan() const { return startupScanPending; }
    /// During `initialize` and during a change of the ROM folders, its scan included.
    [[nodiscard]] bool isLoading() const { return loadsRunning > 0; }
    /// The last failure of start-up, a scan or a folder change; empty when there is none.
    [[nodiscard]] const QString& errorMessage() const { return lastError; }

    // Settings.

    [[nodiscard]] const ConfigModel& config() const { return settings; }

    /// Stores the settings as they are, provided that there is a ROM folder.
    bool saveConfig();
    bool completeSetup();
    bool updateIsFullscreen(bool on);
    bool updateBartopExitPoweroff(bool on);
    bool updateAppLanguage(const QString& language);
    bool updateUse12HourClock(bool on);
    bool updateSfxEnabled(bool on);
    bool updateAutoUpdateSystems(bool on);
    bool updateAutoUpdateApp(bool on);
    bool updateIgnoreHiddenFiles(bool on);
    bool updateScanOnStartup(bool on);
    bool updateDockEnabled(bool on);
    bool updateDockSlotCount(int count);
    bool updateNowPlayingDimLevel(int percent);
    bool updateNowPlayingDimDelay(int seconds);
    bool updateFanartDimLevel(int percent);
    bool updateGameViewMode(const QString& mode);
    bool updateGameGridColumns(const QString& size);
    /// Holds for this run only.
    bool updateGameCarouselCardStyle(const QString& style);
    bool updateShowGameInfo(bool on);
    bool updateVideoSound(bool on);
    bool toggleVideoSound();
    bool updateHideRecentCard(bool hide);
    bool updateSystemViewMode(const QString& mode);
    bool updateSystemGridColumns(const QString& size);
    bool updateSystemSortBy(const QString& field);
    bool updateSystemSortOrder(const QString& order);

    // Systems.

    /// The whole catalogue.
    [[nodiscard]] const QList<SystemModel>& availableSystems() const { return available; }
    /// The systems of the library in display order, the hidden ones included.
    [[nodiscard]] const QList<SystemModel>& detectedSystems() const { return detected; }
    /// `detectedSystems` without "all" and "favorites".
    [[nodiscard]] QList<SystemModel> detectedRealSystems() const;
    [[nodiscard]] bool hasDetectedSystems() const { return !detected.isEmpty(); }
    /// The games of every system, the hidden ones included, as "all" lists them: no apps or tracks.
    [[nodiscard]] int totalGames() const;
    /// Folder names.
    [[nodiscard]] const QSet<QString>& hiddenSystems() const { return hidden; }

    bool toggleSystemHidden(const QString& folderName);
    /// Reads `detectedSystems` from the database again. After a change that moves no game between systems,
    /// such as a favourite, `notCounted` has each system keep the count that it had.
    void refreshDetectedSystems(RomCounts counts = RomCounts::counted);
    /// After a favourite, which moves no game between systems and so changes no other detected system:
    /// the favourites system comes or goes with `listed`, and the others stay with their counts.
    void showFavoritesSystem(bool listed);
    /// Brings one system's entry up to date, adding or dropping it, and has its pictures reloaded.
    QCoro::Task<> refreshSystem(SystemModel system);

    // ROM folders and scans.

    void setFolderPicker(FolderPicker picker) { pickFolder = std::move(picker); }

    [[nodiscard]] bool hasRomFolders() const { return !settings.romFolders.isEmpty(); }
    QCoro::Task<> selectRomFolder(bool scanAfterwards = true);
    /// Ignores an empty path, one that is already listed, and any beyond `kMaxRomFolders`.
    QCoro::Task<> addRomFolder(QString path, bool scanAfterwards = true);
    /// Also forgets its games, but for those that lie in another ROM folder too.
    QCoro::Task<> removeRomFolder(QString path);

    /// Detects the systems in the ROM folders and scans each. Refused while a scan runs.
    QCoro::Task<> scanSystems();
    /// Abandons every scan and folder change under way, as before the database is moved.
    void cancelScans();
    /// Scans one system as given, leaving the scan state alone. See `ScanSummary::failed`.
    QCoro::Task<ScanSummary> rescanSystemSilent(SystemModel system);

    [[nodiscard]] bool isScanning() const { return scan.isRunning; }
    /// Whether there is nothing to show yet but progress.
    [[nodiscard]] bool isGlobalScanning() const {
        return isLoading() || (isScanning() && detected.isEmpty());
    }
    /// The last scan ran to its end, or start-up had none to run.
    [[nodiscard]] bool scanCompleted() const { return scan.isCompleted; }
    [[nodiscard]] int totalSystemsToScan() const { return scan.totalSystems; }
    [[nodiscard]] int scannedSystemsCount() const { return scan.scannedSystems; }
    /// From 0 to 1.
    [[nodiscard]] double scanProgress() const { return scan.progress; }
    [[nodiscard]] const QString& scanStatus() const { return scan.status; }
    /// The last scan ran to its end, but could not store all that it found.
    [[nodiscard]] bool scanWasIncomplete() const;

signals:
    /// The catalogue is about to be rebuilt: the last moment to change the definition files.
    void databaseOpened();
    /// The catalogue has been rebuilt, possibly in another user-data folder.
    void catalogueChanged();
    /// Games may have come or gone.
    void gamesChanged();
    void systemScanned(const QString& folderName);
    /// A scan's pause between two systems has begun: the system before it is written with its entry, and
    /// the next one begins no sooner than `kPauseBetweenSystems` from now.
    void pauseBegan();
    void saveFailed(const QString& error);

private:
    struct ScanState {
        bool isRunning = false;
        bool isCompleted = false;
        int totalSystems = 0;
        int scannedSystems = 0;
        double progress = 0;
        QString status;
    };

    /// Takes what the start read ahead when there is such a reading, else reads it.
    void loadInitialData(std::optional<StartReading> ahead);
    void readInitialData();
    void fail(const QString& message);

    void store(const ConfigModel& changed) const;
    bool tryToStore(const std::function<void()>& write);
    template <class T>
    bool update(T ConfigModel::*field, const T& value, const std::function<void()>& apply = {});

    /// Takes the detected systems from `read`, by default from the database, and sorts them. A failure
    /// is logged and keeps those that were there.
    void readDetectedSystems(const std::function<QList<SystemModel>()>& read = {});
    void sortDetectedSystems();
    void updateSystemEntry(const SystemModel& system, const RomFolders& folders);
    void setDetectedSystems(QList<SystemModel> systems);
    /// Sets, sorts, logs and notifies.
    void showDetectedSystems(QList<SystemModel> systems);

    QCoro::Task<> detectAndScan();
    /// Takes the reading begun ahead when it went by the settings as they are, else reads now.
    QCoro::Task<ScanReading> readForScan();
    /// `firstPlanning` is the first system's reading when it was begun ahead.
    QCoro::Task<> scanRoms(RomFolders folders,
                           std::shared_ptr<SqliteDatabaseService::ScanPlanning> firstPlanning = {});
    /// Scans `request.system` and brings its entry up to date.
    QCoro::Task<ScanSummary> scanSystem(ScanRequest request);
    [[nodiscard]] ScanRequest scanRequest(const SystemModel& system, const RomFolders& folders) const;
    void endFolderChange();
    void reportScan(const QString& status, double progress);

    ConfigModel settings;
    /// Only settings that came from the database may be written back to it.
    bool settingsLoaded = false;
    QList<SystemModel> available;
    QList<SystemModel> detected;
    QSet<QString> hidden;
    ScanState scan;
    QString lastError;
    bool initialized = false;
    bool startupScanPending = false;
    int loadsRunning = 0;
    FolderPicker pickFolder;
    std::shared_ptr<ScanReadingAhead> readingAhead;
    /// Stopped when this object or its database goes away. Every operation checks it after a wait.
    std::stop_source lifetime;
};

} // namespace lb
