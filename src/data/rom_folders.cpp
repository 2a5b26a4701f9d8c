/*
 * Finds which subfolders of the user's ROM folders stand for a known system, and tells whether a
 * path lies in a folder. listRomFolders reads each ROM folder through entriesOf, matches the names
 * against the catalogue and sorts the matches into system folders and unavailable ones.
 * getExistingSubdirectories runs it on a worker.
 */
#include "data/rom_folders.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/directory_entries.h"
#include "data/system_catalogue.h"

#include <QFileInfo>

#include <algorithm>

namespace lb {
namespace {

bool isSeparator(QChar character) {
    return character == '/' || character == '\\';
}

QList<DirectoryEntry> entriesOf(const QString& romFolder) {
    if (!QFileInfo::exists(romFolder)) {
        LoggerService::w("ROM folder does not exist: " + romFolder);
        return {};
    }
    try {
        return readDirectory(romFolder);
    } catch (const std::exception& error) {
        LoggerService::e("Error listing subdirectories for " + romFolder + ": " + errorText(error));
        return {};
    }
}

} // namespace

RomFolders listRomFolders(const QStringList& romFolders, const QList<SystemModel>& catalogue) {
    RomFolders found;
    for (const QString& romFolder : romFolders) {
        const QList<DirectoryEntry> entries = entriesOf(romFolder);
        if (entries.isEmpty())
            found.unavailable.append(romFolder);

        for (const DirectoryEntry& entry : entries) {
            const bool isLink = entry.kind == DirectoryEntry::Kind::link;
            if (!isLink && entry.kind != DirectoryEntry::Kind::folder)
                continue;
            const auto system = findSystemByFolderName(catalogue, entry.name);
            // A ROM folder given twice would otherwise add the same path to its system twice.
            if (!system || found.pathsOf(system->id).contains(entry.path))
                continue;
            // Tested only once the name has matched, so a dead link that names no system is not
            // reported.
            if (isLink && !QFileInfo(entry.path).isDir())
                found.unavailable.append(entry.path);
            else
                found.systemFolders.append({system->id, entry.name, entry.path});
        }
    }
    return found;
}

QStringList RomFolders::pathsOf(const QString& systemId) const {
    QStringList paths;
    for (const SystemFolder& folder : systemFolders)
        if (folder.systemId == systemId)
            paths.append(folder.path);
    return paths;
}

bool isInFolder(QStringView path, QStringView folder, OperatingSystem os) {
    const auto sensitivity = os == OperatingSystem::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (folder.isEmpty() || !path.startsWith(folder, sensitivity))
        return false;
    // The character after the prefix decides: /roms/nes2 is not in /roms/nes, but /roms/nes/a is.
    // Equal lengths are ruled out first, as they leave no character to index.
    return path.size() == folder.size() || isSeparator(folder.last()) || isSeparator(path[folder.size()]);
}

bool isInAnyFolder(QStringView path, const QStringList& folders) {
    return std::ranges::any_of(folders, [&](const QString& folder) { return isInFolder(path, folder); });
}

QCoro::Task<RomFolders> SqliteDatabaseService::getExistingSubdirectories(QStringList romFolders) {
    // The catalogue is read here, before the worker starts, so the job uses only its own copies.
    const auto job = [romFolders, catalogue = SystemRepository::getAllSystems()] {
        return listRomFolders(romFolders, catalogue);
    };
    co_return co_await onWorker(job);
}

} // namespace lb
