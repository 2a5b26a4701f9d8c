/*
 * Matches the ROM folders to the known systems by id and counts the files in each match. One pass
 * builds the result list and a worklist of folders, the worklist is then counted in parallel, and
 * the counts are added up per system at the end. Failures are logged here and become an empty list
 * or a count of 0.
 */
#include "data/system_detection.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/rom_listing.h"
#include "data/system_catalogue.h"

#include <algorithm>

namespace lb::SqliteConfigService {
namespace {

int countRomsInDirectory(const QString& folder, const SystemModel& system) {
    RomSearch search{.folders = {folder}, .recursive = system.recursiveScan, .ignoreHidden = false};
    for (const QString& extension : system.extensions)
        search.extensions.insert(extension.toLower());

    // One failure makes the whole folder count as 0, even if other files were listed, and only the
    // first failure is logged.
    const RomListing listing = listRoms(search);
    if (listing.failures.isEmpty())
        return listing.entries.size();
    LoggerService::e("Error counting ROMs in " + folder + ": " + listing.failures.first().error);
    return 0;
}

} // namespace

QList<SystemModel> loadAvailableSystems() {
    try {
        return SystemRepository::getAllSystems();
    } catch (const std::exception& error) {
        LoggerService::e("Error loading available systems: " + errorText(error));
        return {};
    }
}

QList<SystemModel> detectSystemsHere(const QList<SystemModel>& knownSystems, const RomFolders& folders) {
    QList<SystemModel> detected;
    // The folders are counted side by side; each count goes with its system's place in the list.
    struct Counted {
        // An index rather than a pointer, because a later insert into `detected` can move its
        // elements.
        qsizetype system;
        const QString* folder;
        const SystemModel* owner;
    };
    QList<Counted> counted;
    for (const SystemFolder& folder : std::as_const(folders.systemFolders)) {
        const auto known = std::ranges::find(knownSystems, folder.systemId, &SystemModel::id);
        if (known == knownSystems.end())
            continue;

        // A system's second folder finds the entry made for the first, so the first folder's name
        // stays.
        auto system = std::ranges::find(detected, folder.systemId, &SystemModel::id);
        if (system == detected.end()) {
            system = detected.insert(detected.cend(), *known);
            system->folderName = folder.name;
            system->romCount = 0;
            system->detected = true;
        }
        counted.append({system - detected.begin(), &folder.path, &*known});
    }

    std::vector<int> counts(counted.size());
    inParallel(counted.size(), [&](qsizetype index) {
        // Each task writes only its own element of a vector sized beforehand, so no lock is
        // needed.
        counts[index] = countRomsInDirectory(*counted[index].folder, *counted[index].owner);
    });
    // Two folders of one system with 3 and 5 files share an index and add up to 8.
    for (qsizetype index = 0; index < counted.size(); ++index)
        detected[counted[index].system].romCount += counts[index];
    return detected;
}

QCoro::Task<QList<SystemModel>> detectSystems(QList<SystemModel> knownSystems, RomFolders folders) {
    const auto detect = [knownSystems, folders] { return detectSystemsHere(knownSystems, folders); };
    co_return co_await onWorker(detect);
}

} // namespace lb::SqliteConfigService
