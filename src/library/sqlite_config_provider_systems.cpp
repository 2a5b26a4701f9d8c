/*
 * Keeps the in-memory list of detected systems in step with the database and notifies listeners.
 * Whole lists go through setDetectedSystems, which replaces both `detected` and the folder names
 * in `settings`, and then through sortDetectedSystems, which orders `detected` alone.
 * refreshSystem handles a single system instead: it looks up the ROM subfolders asynchronously,
 * and updateSystemEntry then writes the outcome to the database before it touches the list. An
 * exception while reading is logged and leaves the previous list in use.
 */
#include "base/error.h"
#include "base/logger_service.h"
#include "data/detected_systems.h"
#include "data/system_catalogue.h"
#include "library/library_membership.h"
#include "library/sqlite_config_provider.h"
#include "library/system_order.h"

#include <algorithm>

namespace lb {
namespace {

/// Whether the system only gathers the games of others.
bool isCollection(const SystemModel& system) {
    // The match is exact, so "music" and "android" count as real systems here.
    return system.folderName == "all" || system.folderName == "favorites";
}

void logUpdateFailure(const SystemModel& system, const std::exception& error) {
    LoggerService::e("Error updating system state for " + system.realName + ": " + errorText(error));
}

} // namespace

QList<SystemModel> SqliteConfigProvider::detectedRealSystems() const {
    QList<SystemModel> systems = detected;
    systems.removeIf(isCollection);
    return systems;
}

int SqliteConfigProvider::totalGames() const {
    int total = 0;
    for (const SystemModel& system : detected)
        if (isAmongAllGames(system))
            total += system.romCount;
    return total;
}

bool SqliteConfigProvider::toggleSystemHidden(const QString& folderName) {
    const bool hide = !hidden.contains(folderName);
    const bool stored = tryToStore([&] { SqliteService::setSystemHidden(folderName, hide); });
    // The set follows the database: when storing fails, `hidden` stays as it was, though listeners
    // are still notified.
    if (stored && hide)
        hidden.insert(folderName);
    else if (stored)
        hidden.remove(folderName);
    notifyListeners();
    return stored;
}

void SqliteConfigProvider::refreshDetectedSystems(RomCounts counts) {
    try {
        QList<SystemModel> systems = SystemRepository::getDetectedSystems(counts);
        if (counts == RomCounts::notCounted)
            for (SystemModel& system : systems) {
                // Without fresh counts, a system already listed keeps its old one and only a
                // newcomer costs a query. If id 7 is listed with 120 games and the reading gives 7
                // and 9, 7 keeps 120 and 9 is counted.
                const auto old = std::ranges::find(detected, system.id, &SystemModel::id);
                system.romCount =
                    old != detected.end() ? old->romCount : SqliteService::getRomCountForSystem(system.id);
            }
        showDetectedSystems(std::move(systems));
    } catch (const std::exception& error) {
        LoggerService::e("Error loading detected systems: " + errorText(error));
    }
}

void SqliteConfigProvider::showFavoritesSystem(bool listed) {
    const auto isFavorites = [](const SystemModel& system) { return system.folderName == u"favorites"; };
    // A system that comes takes its place among the others as they were read, which only a reading knows.
    if (listed && std::ranges::none_of(std::as_const(detected), isFavorites))
        return refreshDetectedSystems(RomCounts::notCounted);
    // Works on a copy because setDetectedSystems still looks up the old entries in `detected`. If
    // favorites is already listed, the same list is simply shown again.
    QList<SystemModel> systems = detected;
    if (!listed)
        systems.removeIf(isFavorites);
    showDetectedSystems(std::move(systems));
}

void SqliteConfigProvider::showDetectedSystems(QList<SystemModel> systems) {
    setDetectedSystems(std::move(systems));
    sortDetectedSystems();
    LoggerService::i(QString("Detected systems loaded from DB: %1").arg(detected.size()));
    for (const SystemModel& system : std::as_const(detected))
        LoggerService::d(" - " + system.folderName + ": " + QString::number(system.romCount) + " ROMs");
    notifyListeners();
}

void SqliteConfigProvider::readDetectedSystems(const std::function<QList<SystemModel>()>& read) {
    try {
        // The reading finishes before setDetectedSystems clears anything, so a throw leaves the
        // old list whole. No notification is sent from here; updateSystemEntry sends its own
        // afterwards.
        setDetectedSystems(read ? read() : SystemRepository::getDetectedSystems());
        sortDetectedSystems();
    } catch (const std::exception& error) {
        LoggerService::e("Error updating systems from DB: " + errorText(error));
    }
}

void SqliteConfigProvider::setDetectedSystems(QList<SystemModel> systems) {
    settings.detectedSystems.clear();
    for (SystemModel& system : systems) {
        settings.detectedSystems.append(system.folderName);
        // A version that fell back to 0 would bring a replaced picture back from the cache.
        if (const auto old = std::ranges::find(detected, system.id, &SystemModel::id); old != detected.end())
            system.imageVersion = old->imageVersion;
    }
    // Must come after the loop, which takes the image versions from the old entries.
    detected = systems;
}

void SqliteConfigProvider::sortDetectedSystems() {
    sortSystems(detected, settings.systemSortBy, settings.systemSortOrder);
}

QCoro::Task<> SqliteConfigProvider::refreshSystem(SystemModel system) {
    // Taken before the suspension and held by the coroutine, so the check after resuming reads no
    // member. `system` is passed by value for the same reason: a reference could dangle by then.
    const std::stop_token stop = lifetime.get_token();
    try {
        const RomFolders folders =
            co_await SqliteDatabaseService::getExistingSubdirectories(settings.romFolders);
        if (!stop.stop_requested())
            updateSystemEntry(system, folders);
    } catch (const std::exception& error) {
        logUpdateFailure(system, error);
    }
}

void SqliteConfigProvider::updateSystemEntry(const SystemModel& system, const RomFolders& folders) {
    auto fresh = SystemRepository::getSystemByFolderName(system.folderName);
    if (!fresh)
        return LoggerService::w("System " + system.folderName + " not found in DB during refresh");

    // A collection stays even when belongsInLibrary rejects it.
    const bool stays = belongsInLibrary(*fresh, folders) || isCollection(*fresh);
    // The database is written first; if that fails, the return leaves the list unchanged and
    // nobody is notified.
    try {
        if (stays)
            SqliteService::addDetectedSystem(fresh->id, fresh->folderName);
        else
            SqliteService::removeDetectedSystem(fresh->id);
    } catch (const std::exception& error) {
        return logUpdateFailure(system, error);
    }

    const auto entry = std::ranges::find(detected, fresh->id, &SystemModel::id);
    const bool isListed = entry != detected.end();
    if (isListed && stays) {
        // Raising the version marks the picture as changed: 3 becomes 4, and setDetectedSystems
        // carries the 4 through later readings.
        fresh->imageVersion = entry->imageVersion + 1;
        *entry = *fresh;
    } else if (isListed) {
        detected.erase(entry);
    } else if (stays) {
        // A newcomer needs its sorted place and its name in `settings`, so the whole list is read
        // again.
        readDetectedSystems();
    } else {
        // Neither listed before nor staying now, so there is nothing to announce.
        return;
    }
    notifyListeners();
}

} // namespace lb
