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

QCoro::Task<QList<SystemModel>> detectSystems(QList<SystemModel> knownSystems, RomFolders folders) {
    QList<SystemModel> detected;
    // The folders are counted side by side; each count goes with its system's place in the list.
    std::vector<std::pair<qsizetype, QCoro::Task<int>>> counts;
    for (const SystemFolder& folder : std::as_const(folders.systemFolders)) {
        const auto known = std::ranges::find(knownSystems, folder.systemId, &SystemModel::id);
        if (known == knownSystems.end())
            continue;

        auto system = std::ranges::find(detected, folder.systemId, &SystemModel::id);
        if (system == detected.end()) {
            system = detected.insert(detected.cend(), *known);
            system->folderName = folder.name;
            system->romCount = 0;
            system->detected = true;
        }
        const auto count = [path = folder.path, owner = *known] { return countRomsInDirectory(path, owner); };
        counts.emplace_back(system - detected.begin(), onWorker(count));
    }

    for (auto& [index, counting] : counts) {
        const int count = co_await counting;
        detected[index].romCount += count;
    }
    co_return detected;
}

} // namespace lb::SqliteConfigService
