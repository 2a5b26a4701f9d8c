#include "data/system_catalogue.h"

#include "base/logger_service.h"
#include "data/catalogue_sync.h"
#include "data/sqlite_service.h"
#include "data/system_settings.h"

#include <QJsonDocument>

#include <algorithm>

namespace lb {

std::optional<SystemModel> findSystemByFolderName(const QList<SystemModel>& systems, const QString& name) {
    const auto sameName = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    const QString compactName = QString(name).remove(' ');
    const std::function<bool(const SystemModel&)> rules[] = {
        [&](const SystemModel& system) { return sameName(system.folderName, name); },
        [&](const SystemModel& system) { return system.folders.contains(name, Qt::CaseInsensitive); },
        [&](const SystemModel& system) {
            return sameName(QString(system.folderName).remove(' '), compactName);
        },
    };
    for (const auto& rule : rules)
        if (const auto found = std::ranges::find_if(systems, rule); found != systems.end())
            return *found;
    return std::nullopt;
}

namespace SqliteService {
namespace {

/// The systems as the last rebuild read them from their files, without counts or the user's settings.
std::optional<QList<SystemModel>> catalogueCache;

QHash<QString, QStringList> listsBySystem(const DatabaseAdapter& db, const QString& table,
                                          const QString& column) {
    QHash<QString, QStringList> lists;
    for (Statement rows = db.prepare("SELECT system_id, " + column + " FROM " + table + " ORDER BY id");
         rows.step();)
        lists[rows.text(0)].append(rows.text(1));
    return lists;
}

void applyUserState(SystemModel& system) {
    system.romCount = getRomCountForSystem(system.id);

    const Row settings = getSystemSettings(system.id);
    const auto onUnlessSwitchedOff = [&](const char* column) {
        return isNull(settings[column]) || isOne(settings[column]);
    };
    system.recursiveScan = onUnlessSwitchedOff("recursive_scan");
    system.hideExtension = onUnlessSwitchedOff("hide_extension");
    system.hideParentheses = onUnlessSwitchedOff("hide_parentheses");
    system.hideBrackets = onUnlessSwitchedOff("hide_brackets");
    system.hideLogo = isOne(settings["hide_logo"]);
    system.preferFileName = isOne(settings["prefer_file_name"]);
    system.customBackgroundPath = textOf(settings["custom_background_path"]);
    system.customLogoPath = textOf(settings["custom_logo_path"]);
}

} // namespace

QList<SystemModel> loadAndSyncSystems() {
    const SystemDefinitions definitions = JsonConfigService::loadSystems();
    std::optional<QList<SystemModel>> synced = systemsAsSynced(definitions);
    if (synced)
        LoggerService::i("The catalogue is as its definition files describe it");
    else
        synced = syncSystems(definitions);
    const QList<SystemModel>& systems = *synced;

    QList<SystemModel> known = systems;
    if (!definitions.complete) {
        // A system whose file could not be read has kept its games, so it must still be found.
        for (const SystemModel& stored : getAllSystems())
            if (std::ranges::find(systems, stored.id, &SystemModel::id) == systems.end())
                known.append(stored);
    }
    catalogueCache = known;
    return systems;
}

void forgetCatalogueCache() {
    catalogueCache.reset();
}

QList<SystemModel> getAllSystems() {
    return readSystems(getDatabase());
}

QList<SystemModel> loadSystemsFromDb() {
    const QList<SystemModel> systems = getAllSystems();
    return systems.isEmpty() ? loadAndSyncSystems() : systems;
}

QList<SystemModel> readSystems(const DatabaseAdapter& db, const QString& condition,
                               const QVariantList& arguments, RomCounts counts) {
    const QString romCount =
        counts == RomCounts::counted ? "(SELECT COUNT(*) FROM user_roms WHERE app_system_id = s.id)" : "0";
    const QString select = "SELECT s.*, " + romCount + R"sql( AS rom_count,
               us.recursive_scan, us.hide_extension, us.hide_parentheses, us.hide_brackets,
               us.custom_background_path, us.custom_logo_path, us.hide_logo, us.prefer_file_name
        FROM app_systems s
        LEFT JOIN user_system_settings us ON us.app_system_id = s.id)sql";
    const QHash<QString, QStringList> folders = listsBySystem(db, "app_system_folders", "folder_name");
    const QHash<QString, QStringList> extensions = listsBySystem(db, "app_system_extensions", "extension");

    QList<SystemModel> systems;
    for (Row& row : db.rawQuery(select + " WHERE " + condition + " ORDER BY s.real_name", arguments)) {
        if (const auto luxsync = QJsonDocument::fromJson(row["luxsync_json"].toByteArray());
            luxsync.isObject())
            row["luxsync"] = luxsync.toVariant();
        SystemModel& system = systems.emplace_back(SystemModel::fromJson(row));
        system.folders = folders[system.id];
        system.extensions = extensions[system.id];
    }
    return systems;
}

SystemModel getSystemByFolderName(const QString& folderName) {
    try {
        if (auto system =
                findSystemByFolderName(catalogueCache ? *catalogueCache : loadSystemsFromDb(), folderName)) {
            applyUserState(*system);
            return *system;
        }
    } catch (const std::exception& error) {
        LoggerService::e("Error getting system by folder name \"" + folderName + "\": " + errorText(error));
    }
    throw Error("System not found: " + folderName);
}

int getRomCountForSystem(const QString& systemId) {
    return getDatabase()
        .queryValue("SELECT COUNT(*) FROM user_roms WHERE app_system_id = ?", {systemId})
        .toInt();
}

QSet<QString> getExtensionsForSystem(const QString& systemId) {
    return getExtensionsForSystem(getDatabase(), systemId);
}

QSet<QString> getExtensionsForSystem(const DatabaseAdapter& db, const QString& systemId) {
    QSet<QString> extensions;
    Statement rows = db.prepare("SELECT extension FROM app_system_extensions WHERE system_id = ?");
    for (rows.bind(systemId); rows.step();)
        extensions.insert(rows.text(0).toLower());
    return extensions;
}

QHash<QString, QSet<QString>> getSystemExtensionsMap() {
    QHash<QString, QSet<QString>> extensions;
    Statement rows = getDatabase().prepare("SELECT s.folder_name, e.extension FROM app_systems s JOIN "
                                           "app_system_extensions e ON e.system_id = s.id");
    while (rows.step())
        extensions[rows.text(0)].insert(rows.text(1).toLower());
    return extensions;
}

} // namespace SqliteService

namespace SystemRepository {

std::optional<SystemModel> getSystemByFolderName(const QString& folderName) {
    try {
        return SqliteService::getSystemByFolderName(folderName);
    } catch (const Error&) {
        return std::nullopt;
    }
}

QList<SystemModel> getAllSystems() {
    if (const QList<SystemModel> systems = SqliteService::getAllSystems(); !systems.isEmpty())
        return systems;
    SqliteService::loadAndSyncSystems();
    return SqliteService::getAllSystems();
}

} // namespace SystemRepository
} // namespace lb
