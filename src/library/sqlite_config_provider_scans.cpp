#include "base/logger_service.h"
#include "base/time_format.h"
#include "data/checkpoint.h"
#include "data/detected_systems.h"
#include "data/game_lists.h"
#include "data/game_rows.h"
#include "data/rom_scan.h"
#include "data/sqlite_service.h"
#include "data/system_catalogue.h"
#include "data/system_detection.h"
#include "data/user_config.h"
#include "library/game_session_persistence.h"
#include "library/library_membership.h"
#include "library/scan_reading.h"
#include "library/sqlite_config_provider.h"
#include "platform/free_memory.h"

#include <QThreadPool>

#include <algorithm>

namespace lb {
namespace {

/// The share of the progress bar that the systems fill; the rest is for rebuilding their list.
constexpr double kSystemsShare = 0.95;
constexpr auto kScanFailedStatus = "Error scanning ROMs";
/// A system with this many files is listed while the one before it is written, as its listing would outlast
/// the pause; one with fewer is listed in the pause, where it does not share the machine with the writing.
constexpr int kFilesListedAhead = 10000;

/// Once the last system's fold is done, what the scan kept goes back to the system: the pages that the
/// writing connection holds of what it wrote (some 3 MB), and the space that the workers which listed the
/// folders and read the stored rows freed in their pools, between the few blocks still in use there (some
/// 30 MB after a scan of 50,000 games), which only a trim hands back.
QCoro::Task<> foldThenGiveBackMemory() {
    co_await SqliteService::checkpointOnWorkerThenEmptyJournal();
    if (DatabaseAdapter* db = SqliteService::openDatabase())
        db->releaseCache();
    // It takes a few milliseconds, which the UI thread keeps for its frames.
    QThreadPool::globalInstance()->start(&giveBackFreedMemory);
}

} // namespace

QCoro::Task<> SqliteConfigProvider::selectRomFolder(bool scanAfterwards) {
    const std::stop_token stop = lifetime.get_token();
    try {
        const QString title = "Select ROM Folder";
        const QString path = co_await pickFolder(title);
        if (!stop.stop_requested())
            co_await addRomFolder(path, scanAfterwards);
    } catch (const std::exception& error) {
        LoggerService::e("Error selecting rom folder: " + errorText(error));
    }
}

QCoro::Task<> SqliteConfigProvider::addRomFolder(QString path, bool scanAfterwards) {
    if (path.isEmpty() || settings.romFolders.contains(path) || settings.romFolders.size() >= kMaxRomFolders)
        co_return;
    const std::stop_token stop = lifetime.get_token();
    ++loadsRunning;
    notifyListeners();

    try {
        ConfigModel changed = settings;
        changed.romFolders.append(path);
        changed.lastScan = QDateTime::currentDateTime();
        changed.setupCompleted = true;
        store(changed);
        settings = changed;
        if (scanAfterwards)
            co_await scanSystems();
    } catch (const std::exception& error) {
        fail("Error adding ROM folder: " + errorText(error));
    }
    if (!stop.stop_requested())
        endFolderChange();
}

QCoro::Task<> SqliteConfigProvider::removeRomFolder(QString path) {
    const std::stop_token stop = lifetime.get_token();
    ++loadsRunning;
    notifyListeners();

    try {
        ConfigModel changed = settings;
        changed.romFolders.removeAll(path);
        changed.lastScan = QDateTime::currentDateTime();
        // A folder that stays listed, because the save failed, keeps its games.
        SqliteService::getDatabase().transaction([&] {
            SqliteService::deleteRomsByFolderPath(path, changed.romFolders);
            store(changed);
        });
        settings = changed;
        emit gamesChanged();

        if (hasRomFolders()) {
            co_await scanSystems();
        } else {
            SqliteService::updateDetectedSystems({});
            refreshDetectedSystems();
        }
    } catch (const std::exception& error) {
        fail("Error removing ROM folder: " + errorText(error));
    }
    if (!stop.stop_requested())
        endFolderChange();
}

void SqliteConfigProvider::endFolderChange() {
    --loadsRunning;
    notifyListeners();
}

void SqliteConfigProvider::readAheadForStartupScan() {
    if (!startupScanPending || !hasRomFolders())
        return;
    try {
        // The catalogue as the start has just read it: nothing since writes the tables that it is read from.
        readingAhead = std::make_shared<ScanReadingAhead>(
            ScanReadingInputs{settings.romFolders, settings.ignoreHiddenFiles},
            available.isEmpty() ? SystemRepository::getAllSystems() : available,
            SqliteService::getDatabase().path(), lifetime.get_token());
    } catch (const std::exception& error) {
        // The scan reads for itself, and reports what fails then.
        LoggerService::w("The start-up scan's reading could not begin early: " + errorText(error));
    }
}

void SqliteConfigProvider::cancelScans() {
    readingAhead.reset();
    std::exchange(lifetime, {}).request_stop();
    loadsRunning = 0;
    if (std::exchange(scan.isRunning, false)) {
        scan.isCompleted = true;
        readDetectedSystems();
    }
    notifyListeners();
}

bool SqliteConfigProvider::scanWasIncomplete() const {
    return scan.status == kScanFailedStatus;
}

QCoro::Task<> SqliteConfigProvider::scanSystems() {
    if (scan.isRunning) {
        LoggerService::w("Already scanning, ignoring duplicate call...");
        co_return;
    }
    const std::stop_token stop = lifetime.get_token();
    lastError.clear();
    scan = {.isRunning = true, .status = "Please Wait..."};
    notifyListeners();

    try {
        co_await detectAndScan();
        if (stop.stop_requested())
            co_return;
        sortDetectedSystems();
        scan.isCompleted = true;
    } catch (const std::exception& error) {
        if (stop.stop_requested())
            co_return;
        fail("Error scanning ROMs: " + errorText(error));
    }
    scan.isRunning = false;
    emit gamesChanged();
    notifyListeners();
}

QCoro::Task<> SqliteConfigProvider::detectAndScan() {
    const std::stop_token stop = lifetime.get_token();
    ScanReading reading = co_await readForScan();
    if (stop.stop_requested())
        co_return;
    available = reading.catalogue;
    QList<SystemModel> systems = reading.found;

    const QDateTime now = QDateTime::currentDateTime();
    SqliteService::saveUserConfig({{"last_scan", toIso8601(now)}});
    settings.lastScan = now;

    // A system whose folder is gone is scanned too: that is what removes its games. Only those are counted;
    // the found ones have the count of their files.
    for (SystemModel& stored : SystemRepository::getDetectedSystems(RomCounts::notCounted))
        if (std::ranges::find(systems, stored.id, &SystemModel::id) == systems.end()) {
            stored.romCount = SqliteService::getRomCountForSystem(stored.id);
            systems.append(stored);
        }
    setDetectedSystems(systems);

    if (!GameSessionPersistence::consumeSkipStartupScan())
        co_await scanRoms(reading.folders, reading.firstPlanning);
}

QCoro::Task<ScanReading> SqliteConfigProvider::readForScan() {
    const std::shared_ptr<ScanReadingAhead> ahead = std::exchange(readingAhead, {});
    if (ahead && ahead->inputs == ScanReadingInputs{settings.romFolders, settings.ignoreHiddenFiles})
        co_return co_await ahead->result();

    const std::stop_token stop = lifetime.get_token();
    ScanReading reading{.catalogue = SqliteConfigService::loadAvailableSystems()};
    reading.folders = co_await SqliteDatabaseService::getExistingSubdirectories(settings.romFolders);
    if (!stop.stop_requested())
        reading.found = co_await SqliteConfigService::detectSystems(reading.catalogue, reading.folders);
    co_return reading;
}

QCoro::Task<>
SqliteConfigProvider::scanRoms(RomFolders folders,
                               std::shared_ptr<SqliteDatabaseService::ScanPlanning> firstPlanning) {
    const std::stop_token stop = lifetime.get_token();
    const QList<SystemModel> systems = detected;
    scan.totalSystems = systems.size();
    reportScan("Scanning ROMs...", 0);
    LoggerService::i(QString("Scanning the ROMs of %1 systems").arg(systems.size()));

    bool anyFailed = false;
    std::shared_ptr<SqliteDatabaseService::ScanPlanning> nextPlanning = std::move(firstPlanning);
    for (qsizetype index = 0; index < systems.size(); ++index) {
        const SystemModel& system = systems[index];
        reportScan(system.realName + "...", scan.progress);
        ScanRequest request = scanRequest(system, folders);
        request.planning = std::exchange(nextPlanning, {});
        // Only the progress is shown.
        request.countsGames = false;
        // A large next system's files are listed while this one is written, and its stored rows read in the
        // pause, so that its plan is ready when the pause ends.
        const bool hasNext = index + 1 < systems.size();
        std::shared_ptr<SqliteDatabaseService::SystemListing> nextListing;
        if (hasNext && systems[index + 1].romCount >= kFilesListedAhead && hasRomFolders())
            nextListing = SqliteDatabaseService::listSystem(scanRequest(systems[index + 1], folders));
        const ScanSummary summary = co_await scanSystem(std::move(request));
        if (stop.stop_requested())
            co_return;
        anyFailed |= summary.failed();
        ++scan.scannedSystems;
        reportScan(scan.status, kSystemsShare * scan.scannedSystems / scan.totalSystems);

        if (scan.scannedSystems == scan.totalSystems) {
            // Only a system's first commit needs the fold of the one before it, so that the journal begins
            // again: the systems list is stored and shown while the last one's goes on.
            foldThenGiveBackMemory();
            break;
        }
        QCoro::Task<> checkpoint = SqliteService::checkpointOnWorker();
        if (hasNext && hasRomFolders())
            nextPlanning = SqliteDatabaseService::planSystemScan(scanRequest(systems[index + 1], folders),
                                                                 std::move(nextListing));
        QCoro::Task<> pause = Clock::delay(kPauseBetweenSystems);
        emit pauseBegan();
        co_await pause;
        co_await checkpoint;
        if (stop.stop_requested())
            co_return;
    }

    reportScan("Updating systems list...", kSystemsShare);
    try {
        const bool hasFavorites = SqliteService::countFavorites(SqliteService::getDatabase()) > 0;
        const QList<SystemModel> catalogue = SystemRepository::getAllSystems();
        SqliteService::updateDetectedSystems(librarySystems(catalogue, folders, hasFavorites));
        // The catalogue just read has every count that a reading of the detected systems would count again.
        readDetectedSystems([&] { return SystemRepository::getDetectedSystems(catalogue, hasFavorites); });
        reportScan(anyFailed ? kScanFailedStatus : "ROMs Scanned", 1);
    } catch (const std::exception& error) {
        LoggerService::e("Error scanning ROMs: " + errorText(error));
        reportScan(kScanFailedStatus, scan.progress);
    }
    LoggerService::i("The ROM scan has ended");
}

ScanRequest SqliteConfigProvider::scanRequest(const SystemModel& system, const RomFolders& folders) const {
    return {system, folders, settings.ignoreHiddenFiles, lifetime.get_token()};
}

QCoro::Task<ScanSummary> SqliteConfigProvider::scanSystem(ScanRequest request) {
    if (!hasRomFolders())
        co_return ScanSummary();
    // What was read ahead may not hold once this system is written.
    readingAhead.reset();

    const SystemModel system = request.system;
    const RomFolders folders = request.folders;
    ScanSummary summary = co_await SqliteDatabaseService::scanSystemRoms(request);
    if (request.stop.stop_requested())
        co_return summary;

    try {
        // The user may have removed a ROM folder since it was listed.
        for (const QString& path : folders.pathsOf(system.id))
            if (!isInAnyFolder(path, settings.romFolders))
                SqliteService::deleteRomsByFolderPath(path, settings.romFolders);
    } catch (const std::exception& error) {
        LoggerService::e("Error scanning " + system.realName + ": " + errorText(error));
        summary = {.error = errorText(error)};
    }
    updateSystemEntry(system, folders);
    emit systemScanned(system.folderName);
    co_return summary;
}

QCoro::Task<ScanSummary> SqliteConfigProvider::rescanSystemSilent(SystemModel system) {
    ScanSummary summary;
    if (!hasRomFolders())
        co_return summary;
    const std::stop_token stop = lifetime.get_token();
    notifyListeners();

    try {
        const RomFolders folders =
            co_await SqliteDatabaseService::getExistingSubdirectories(settings.romFolders);
        throwIfScanStopped(stop);
        summary = co_await scanSystem(scanRequest(system, folders));
    } catch (const std::exception& error) {
        LoggerService::e("Error rescanning silent " + system.realName + ": " + errorText(error));
        summary.error = errorText(error);
    }
    if (!stop.stop_requested()) {
        emit gamesChanged();
        notifyListeners();
    }
    co_return summary;
}

void SqliteConfigProvider::reportScan(const QString& status, double progress) {
    scan.status = status;
    scan.progress = progress;
    notifyListeners();
}

} // namespace lb
