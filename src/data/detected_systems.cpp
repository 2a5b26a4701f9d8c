/*
 * Keeps the list of systems found on disk and answers which systems to show. The list can be read
 * from the database or filtered from a catalogue already in memory, and both ways must apply the
 * same condition. `updateDetectedSystems` rewrites the stored rows but carries the hidden flags
 * over. The `SystemRepository` functions wrap these readings and drop "android".
 */
#include "data/detected_systems.h"

#include "data/sqlite_service.h"
#include "data/system_catalogue.h"

namespace lb {
namespace SqliteService {

QList<SystemModel> getUserDetectedSystems(RomCounts counts) {
    return getUserDetectedSystems(getDatabase(), counts);
}

QList<SystemModel> getUserDetectedSystems(const DatabaseAdapter& db, RomCounts counts) {
    // This is only the condition, in which `s` is the system's row; `readSystems` supplies the
    // rest of the query. "favorites" has a case of its own because its games are stored under
    // their own systems. A favourite in "music" alone does not bring it up.
    return readSystems(db, R"sql(
        EXISTS (SELECT 1 FROM user_detected_systems WHERE app_system_id = s.id)
        OR EXISTS (SELECT 1 FROM user_roms WHERE app_system_id = s.id)
        OR (s.folder_name = 'favorites'
            AND EXISTS (SELECT 1 FROM user_roms WHERE is_favorite = 1 AND app_system_id != 'music')))sql",
                       {}, counts);
}

void updateDetectedSystems(const QStringList& folderNames) {
    DatabaseAdapter& db = getDatabase();
    db.transaction([&] {
        // Must be read before the next statement empties the table that holds the flags.
        const QSet<QString> hidden = getHiddenSystems();
        db.remove("user_detected_systems");

        // A folder name is looked up among the systems' own names first, then among their
        // alternative ones, in both cases ignoring ASCII case. A name that matches neither gives a
        // NULL id and adds no row. What is stored is the name as passed in, not the catalogue's
        // spelling, so a folder "PSX" that matches "psx" is recorded as "PSX".
        Statement record = db.prepare(R"sql(
            INSERT OR REPLACE INTO user_detected_systems (app_system_id, actual_folder_name, is_hidden)
            SELECT id, ?1, ?2
            FROM (SELECT COALESCE(
                      (SELECT id FROM app_systems WHERE folder_name = ?1 COLLATE NOCASE),
                      (SELECT system_id FROM app_system_folders WHERE folder_name = ?1 COLLATE NOCASE)) AS id)
            WHERE id IS NOT NULL)sql");
        for (const QString& name : folderNames)
            record.run(name, hidden.contains(name));
    });
}

QList<SystemModel> userDetectedSystemsOf(const QList<SystemModel>& catalogue, bool hasFavorites) {
    // The same rule as the reading's condition above, on the same rows.
    const QStringList stored =
        getDatabase().prepare("SELECT app_system_id FROM user_detected_systems").texts();
    const QSet<QString> detected(stored.begin(), stored.end());
    QList<SystemModel> systems;
    // `romCount` stands in for the query on `user_roms`, so a catalogue read without counts would
    // lose systems that have games but no detected row. The catalogue's order is kept.
    for (const SystemModel& system : catalogue)
        if (detected.contains(system.id) || system.romCount > 0 ||
            (system.folderName == u"favorites" && hasFavorites))
            systems.append(system);
    return systems;
}

// A row that exists keeps its folder name and its hidden flag.
void addDetectedSystem(const QString& systemId, const QString& actualFolderName) {
    getDatabase().insert("user_detected_systems",
                         {{"app_system_id", systemId}, {"actual_folder_name", actualFolderName}},
                         ConflictAlgorithm::ignore);
}

// Takes away the detected row only: a system that still has games goes on being listed by
// `getUserDetectedSystems`.
void removeDetectedSystem(const QString& systemId) {
    getDatabase().remove("user_detected_systems", "app_system_id = ?", {systemId});
}

QSet<QString> getHiddenSystems() {
    return getHiddenSystems(getDatabase());
}

QSet<QString> getHiddenSystems(const DatabaseAdapter& db) {
    const QStringList names =
        db.prepare("SELECT actual_folder_name FROM user_detected_systems WHERE is_hidden = 1").texts();
    return {names.begin(), names.end()};
}

// Matches the folder name as it was detected, which can differ from the catalogue's. A system
// without a detected row has no flag to set, so nothing changes for it.
void setSystemHidden(const QString& folderName, bool hidden) {
    getDatabase().update("user_detected_systems", {{"is_hidden", hidden}}, "actual_folder_name = ?",
                         {folderName});
}

} // namespace SqliteService

namespace {

QList<SystemModel> withoutAndroid(QList<SystemModel> systems) {
    systems.removeIf([](const SystemModel& system) { return system.folderName == "android"; });
    return systems;
}

} // namespace

QList<SystemModel> SystemRepository::getDetectedSystems(RomCounts counts) {
    // One row is enough to show that the catalogue is filled. The check comes before the reading,
    // which would find no systems in an empty catalogue.
    if (!SqliteService::getDatabase().queryRow("SELECT id FROM app_systems LIMIT 1"))
        SqliteService::loadAndSyncSystems();

    return withoutAndroid(SqliteService::getUserDetectedSystems(counts));
}

QList<SystemModel> SystemRepository::getDetectedSystems(const DatabaseAdapter& db) {
    return withoutAndroid(SqliteService::getUserDetectedSystems(db, RomCounts::counted));
}

QList<SystemModel> SystemRepository::getDetectedSystems(const QList<SystemModel>& catalogue,
                                                        bool hasFavorites) {
    return withoutAndroid(SqliteService::userDetectedSystemsOf(catalogue, hasFavorites));
}

} // namespace lb
