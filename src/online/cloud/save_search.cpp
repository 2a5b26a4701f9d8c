#include "online/cloud/save_search.h"

#include "data/sqlite_service.h"
#include "library/retroarch_config_service.h"

#include <QDir>
#include <QFileInfo>

namespace lb {
namespace {

/// RetroArch may sort saves into folders named after the core or after the ROM's folder, and an emulator
/// that saves beside the ROM repeats the folders below the system's. Names of other systems' cores and
/// folders stay out, which keeps apart the saves of games that share a name.
QSet<QString> sortingFoldersOf(const SystemModel& system, const QString& romPath) {
    Statement names = SqliteService::getDatabase().prepare(R"(
        SELECT system_id, name FROM app_emulators
        UNION SELECT system_id, folder_name FROM app_system_folders)");
    QSet<QString> romFolders;
    for (const QString& folder : QFileInfo(romPath).path().split('/', Qt::SkipEmptyParts))
        romFolders.insert(SaveOwner::folderKey(folder));
    QSet<QString> own;
    QSet<QString> others;
    while (names.step())
        (names.text(0) == system.id ? own : others).insert(SaveOwner::folderKey(names.text(1)));
    QSet<QString> sorting = own + (romFolders - others);
    sorting.insert(SaveOwner::folderKey(QFileInfo(romPath).dir().dirName()));
    // A name of only signs would stand for every such folder.
    sorting.remove(QString());
    return sorting;
}

QStringList emulatorFoldersOf(const SystemModel& system) {
    const QList<Row> rows = SqliteService::getDatabase().rawQuery(R"(
        SELECT DISTINCT c.emulator_path FROM user_emulator_config c
        JOIN app_emulators e ON e.unique_identifier = c.emulator_unique_id
        WHERE e.system_id = ? AND e.is_standalone = 1)",
                                                                  {system.id});
    QStringList folders;
    for (const Row& row : rows) {
        if (const QFileInfo program(textOf(row.value("emulator_path"))); program.isAbsolute())
            folders.append(program.path());
    }
    return folders;
}

/// The ROM may lie in a sub-folder of its system's folder.
QString systemFolderOf(const QString& romPath, const SystemModel& system) {
    const QString romFolder = QFileInfo(romPath).path();
    const QStringList names = QStringList{system.folderName} + system.folders;
    for (QStringList parts = romFolder.split('/'); !parts.isEmpty(); parts.removeLast()) {
        if (names.contains(parts.last(), Qt::CaseInsensitive))
            return parts.join('/');
    }
    return romFolder;
}

} // namespace

QString romFileNameOf(const GameModel& game) {
    return game.romPath.isEmpty() ? game.romname : QFileInfo(game.romPath).fileName();
}

SaveSearch prepareSaveSearch(const GameModel& game, const SystemModel& system, OperatingSystem os) {
    SaveSearch search;
    search.templates =
        os == OperatingSystem::Windows ? system.luxsync.windowsSyncFolder : system.luxsync.linuxSyncFolder;
    search.environment = SaveEnvironment::ofUser(os);
    search.environment.retroArch = RetroArchConfigService::instance().getMergedConfig();
    search.environment.emulatorFolders = emulatorFoldersOf(system);
    if (!game.romPath.isEmpty())
        search.environment.systemFolders = {systemFolderOf(game.romPath, system)};
    search.romPath = game.romPath;
    search.titleId = game.titleId;
    search.owner.romName = romFileNameOf(game);
    search.owner.sortingFolders = sortingFoldersOf(system, game.romPath);
    return search;
}

} // namespace lb
