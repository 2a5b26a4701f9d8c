/*
 * Brings the stored systems, their folders, extensions and emulators in line with the definition
 * files. `systemsAsSynced` is the cheap path: it only reads, and gives nothing when the stamp or a
 * stored system is missing, in which case `syncSystems` has to do the work. That one writes system
 * by system in a single transaction, then deals with systems no longer named, and stores the stamp
 * last. Both look up ids with the same query, so they give a system the same id.
 */
#include "data/catalogue_sync.h"

#include "base/json_text.h"
#include "data/catalogue_stamp.h"
#include "data/emulator_sync.h"
#include "data/sqlite_service.h"

#include <QJsonDocument>

namespace lb::SqliteService {
namespace {

/// A stored system keeps its id when its file's letter case changes.
constexpr auto kFindSystemId = "SELECT id FROM app_systems WHERE folder_name = ? COLLATE NOCASE LIMIT 1";

/// Writes rows of `app_systems`.
class SystemWriter {
public:
    // The insert uses the folder name as both id and folder name and leaves the rest to the
    // update. COALESCE keeps sync settings that are already stored and takes the definition's only
    // where the column is NULL.
    explicit SystemWriter(const DatabaseAdapter& db)
        : findId(db.prepare(kFindSystemId)), insertRow(db.prepare(R"sql(
              INSERT INTO app_systems (id, folder_name, real_name) VALUES (?1, ?1, ''))sql")),
          updateRow(db.prepare(R"sql(
              UPDATE app_systems
              SET real_name = ?, short_name = ?, screenscraper_id = ?, ra_id = ?, description = ?,
                  launch_date = ?, manufacturer = ?, type = ?, color1 = ?, color2 = ?,
                  luxsync_json = COALESCE(luxsync_json, ?)
              WHERE id = ?)sql")) {}

    /// Gives the system's catalogue id. A stored system keeps its id, folder name and sync settings;
    /// one from an upgraded database has none of the last yet, and is given them.
    QString write(const SystemModel& system) {
        const QStringList storedId = findId.bind(system.folderName).texts();
        if (storedId.isEmpty())
            insertRow.run(system.folderName);
        const QJsonDocument luxsync = QJsonDocument::fromVariant(system.luxsync.toJson());
        // A new system has no stored id, so the default applies, which is the same folder name
        // that the insert has just used as id. If "SNES" is stored and the file now says "snes",
        // the id stays "SNES".
        const QString id = storedId.value(0, system.folderName);
        updateRow.run(system.realName, textOrNull(system.shortName), system.screenscraperId,
                      textOrNull(system.raId), textOrNull(system.description), textOrNull(system.launchDate),
                      textOrNull(system.manufacturer), textOrNull(system.type), textOrNull(system.color1),
                      textOrNull(system.color2), toJsonText(luxsync), id);
        return id;
    }

private:
    Statement findId;
    Statement insertRow;
    Statement updateRow;
};

/// Writes a table that holds a list of texts per system.
class ListWriter {
public:
    // Ordering by id gives the texts back in the order they were inserted, so that `write` can
    // compare them with a list directly.
    ListWriter(const DatabaseAdapter& db, const QString& table, const QString& column)
        : read(db.prepare("SELECT " + column + " FROM " + table + " WHERE system_id = ? ORDER BY id")),
          clear(db.prepare("DELETE FROM " + table + " WHERE system_id = ?")),
          add(db.prepare("INSERT INTO " + table + " (system_id, " + column + ") VALUES (?, ?)")) {}

    void write(const QString& systemId, QStringList values) {
        // This must come before the comparison: "a, b, a" is stored as "a, b", and would otherwise
        // look changed at every run. The first of equal texts keeps its place.
        values.removeDuplicates();
        // At nearly every start nothing has changed.
        if (read.bind(systemId).texts() == values)
            return;
        // A change of order alone also leads here, since the lists are compared in sequence. The
        // old rows go first, so that the new ids follow the new order.
        clear.run(systemId);
        for (const QString& value : values)
            add.run(systemId, value);
    }

private:
    Statement read;
    Statement clear;
    Statement add;
};

// The system's own folder name comes last, after the alternatives. Should it be among them
// already, `ListWriter::write` drops the second one.
QStringList folderNames(const SystemModel& system) {
    QStringList names = system.folders + QStringList{system.folderName};
    names.removeAll(QString());
    return names;
}

QStringList plainExtensions(const SystemModel& system) {
    QStringList extensions;
    // ".ZIP" and "zip" both become "zip", and `ListWriter::write` then stores it once.
    for (const QString& extension : system.extensions)
        extensions.append(extension.toLower().remove('.'));
    return extensions;
}

} // namespace

std::optional<QList<SystemModel>> systemsAsSynced(const SystemDefinitions& definitions) {
    DatabaseAdapter& db = getDatabase();
    // Empty definitions are turned away here as well, and `syncSystems` then returns an empty list
    // without touching the tables.
    if (definitions.systems.isEmpty() || !CatalogueStamp::matches(db, CatalogueStamp::of(definitions)))
        return std::nullopt;

    Statement findId = db.prepare(kFindSystemId);
    QList<SystemModel> systems;
    for (const SystemConfiguration& configuration : definitions.systems) {
        SystemModel& system = systems.emplace_back(configuration.system);
        // The id comes from the table, not from the definition, because a stored id may differ
        // from the folder name in letter case. A system without a row makes the whole result void,
        // so that the caller falls back on the full rebuild.
        system.id = findId.bind(system.folderName).texts().value(0);
        if (system.id.isEmpty())
            return std::nullopt;
    }
    return systems;
}

QList<SystemModel> syncSystems(const SystemDefinitions& definitions) {
    if (definitions.systems.isEmpty())
        return {};

    DatabaseAdapter& db = getDatabase();
    return db.transaction([&] {
        SystemWriter systemRows(db);
        ListWriter folders(db, "app_system_folders", "folder_name");
        ListWriter extensions(db, "app_system_extensions", "extension");
        EmulatorSync emulators(db);

        QList<SystemModel> systems;
        // Starts as all ids stored before the first write and loses each one that the definitions
        // name. With a, b and c stored and a, c and d defined, b is left; d was never in the list,
        // so removing it does nothing.
        QStringList withdrawnIds = db.prepare("SELECT id FROM app_systems").texts();
        for (const SystemConfiguration& configuration : definitions.systems) {
            SystemModel& system = systems.emplace_back(configuration.system);
            // The folders, extensions and emulators below are filed under this id, so it has to be
            // settled first.
            system.id = systemRows.write(system);
            folders.write(system.id, folderNames(system));
            extensions.write(system.id, plainExtensions(system));
            emulators.sync(system.id, configuration.emulators);
            withdrawnIds.removeOne(system.id);
        }
        emulators.giveDefaults();

        // An incomplete set may lack a system merely because its file was not read, so absence
        // proves nothing then and the stored systems stay.
        if (definitions.complete) {
            for (const QString& id : withdrawnIds) {
                emulators.releaseGames(id);
                db.remove("app_systems", "id = ?", {id});
            }
        }
        // Has to follow the last write, as the triggers on the tables written above would delete
        // the stamp again. Inside the transaction, a rollback takes it back together with the
        // rows.
        CatalogueStamp::store(db, CatalogueStamp::of(definitions));
        return systems;
    });
}

} // namespace lb::SqliteService
