/*
 * Reads emulators from the catalogue joined with what the user has stored for them. The queries by
 * system share `systemEmulators` and differ in condition, order and how "installed" is decided.
 * The others look for stored paths by name or identifier pattern and pass over empty ones, since a
 * row may exist only to record a default.
 */
#include "data/emulator_queries.h"

#include "data/database_repairs.h"
#include "data/sqlite_service.h"

namespace lb {
namespace SqliteService {
namespace {

/// The system's emulators on one operating system (`e`) with what the user has stored for them (`uc`).
QList<Row> systemEmulators(const QString& systemId, OperatingSystem os, const QString& condition,
                           const QString& order, const QString& isInstalled = "0") {
    // `condition`, `order` and `isInstalled` become part of the SQL text, so they must be fixed
    // fragments from this file; values are bound. The left join keeps emulators without a user's
    // row, whose path and default are then NULL.
    const QString tables = R"sql(
        FROM app_emulators e
        JOIN app_os os ON os.id = e.os_id
        LEFT JOIN user_emulator_config uc ON uc.emulator_unique_id = e.unique_identifier)sql";
    return getDatabase().rawQuery("SELECT e.*, os.name AS os_name, uc.emulator_path, uc.is_user_default, " +
                                      isInstalled + " AS is_installed" + tables +
                                      " WHERE e.system_id = ? AND os.name = ? AND " + condition +
                                      " ORDER BY " + order,
                                  {systemId, osName(os)});
}

QList<CoreEmulatorModel> toModels(const QList<Row>& rows) {
    QList<CoreEmulatorModel> emulators;
    for (const Row& row : rows)
        emulators.append(CoreEmulatorModel::fromMap(row));
    return emulators;
}

} // namespace

QMap<QString, EmulatorModel> getUserDetectedEmulators() {
    return getUserDetectedEmulators(getDatabase());
}

QMap<QString, EmulatorModel> getUserDetectedEmulators(const DatabaseAdapter& db) {
    // Where rows share a name the last one stays: the executable's own row, else the newest.
    const QList<Row> rows = db.rawQuery(R"sql(
        SELECT e.name, uc.emulator_unique_id, uc.emulator_path, uc.updated_at, 0 AS is_executable
        FROM user_emulator_config uc JOIN app_emulators e ON e.unique_identifier = uc.emulator_unique_id
        WHERE uc.emulator_path != ''
        UNION ALL
        SELECT ?, emulator_unique_id, emulator_path, updated_at, 1
        FROM user_emulator_config WHERE emulator_unique_id IN ('ra', 'ra32') AND emulator_path != ''
        ORDER BY is_executable, updated_at)sql",
                                        {kRetroArchName});

    QMap<QString, EmulatorModel> emulators;
    for (const Row& row : rows) {
        const QString name = textOf(row["name"]);
        // A row without a readable time counts as detected now.
        const QDateTime stored = timeOf(row["updated_at"]);
        emulators[name] = {.name = name,
                           .path = textOf(row["emulator_path"]),
                           .detected = true,
                           .lastDetection = stored.isValid() ? stored : QDateTime::currentDateTime(),
                           .uniqueId = textOf(row["emulator_unique_id"])};
    }
    return emulators;
}

std::optional<CoreEmulatorModel> getDefaultEmulatorForSystem(const QString& systemId, OperatingSystem os) {
    // The user's choice comes first, then the catalogue's default, then cores before standalones,
    // then the name. `IS 1` turns NULL into 0, so an emulator without a user's row sorts like one
    // not chosen. With no default at all the first core by name is given, so the result is empty
    // only when the system has no emulator here.
    const QList<Row> rows = systemEmulators(
        systemId, os, "1", "uc.is_user_default IS 1 DESC, e.is_default IS 1 DESC, e.is_standalone, e.name");
    return rows.isEmpty() ? std::nullopt : std::optional(CoreEmulatorModel::fromMap(rows.first()));
}

QList<CoreEmulatorModel> getCoresBySystemId(const QString& systemId, OperatingSystem os) {
    // Must run before the reading: it turns wrongly marked standalones into cores, which the
    // condition below would otherwise leave out. This makes the function write to the database as
    // well as read it. Cores are reported as installed without a look at their path.
    DatabaseRepairs::runDataCorrection(getDatabase());
    return toModels(systemEmulators(systemId, os, "e.is_standalone = 0", "e.name", "1"));
}

QList<Row> getStandaloneEmulatorsBySystemId(const QString& systemId, OperatingSystem os) {
    return systemEmulators(systemId, os, "e.is_standalone = 1", "e.name");
}

QList<CoreEmulatorModel> getEmulatorsForSystemCurrentOs(const QString& systemId, OperatingSystem os) {
    // Here an emulator counts as installed when a path is stored for it; COALESCE makes a missing
    // row count as an empty path.
    return toModels(systemEmulators(systemId, os, "1", "e.is_default DESC, e.is_standalone, e.name",
                                    "COALESCE(uc.emulator_path, '') != ''"));
}

} // namespace SqliteService

namespace EmulatorRepository {

// A row with an empty path only records a choice of default; it must not hide a row that has one.

QString getRetroArchExecutablePath() {
    // The identifier patterns accept a RetroArch marker at the end or between dots. '%ra' would
    // also match an identifier ending in "citra", hence the exclusion, which does not apply to the
    // match by name. The left join keeps the executable's row even when the catalogue has no entry
    // for it. That row is preferred, then the user's default.
    constexpr auto kSql = R"sql(
        SELECT uc.emulator_path
        FROM user_emulator_config uc LEFT JOIN app_emulators e ON e.unique_identifier = uc.emulator_unique_id
        WHERE uc.emulator_path != ''
          AND (((uc.emulator_unique_id LIKE '%ra' OR uc.emulator_unique_id LIKE '%ra32'
                 OR uc.emulator_unique_id LIKE '%ra64' OR uc.emulator_unique_id LIKE '%.ra.%'
                 OR uc.emulator_unique_id LIKE '%.ra32.%' OR uc.emulator_unique_id LIKE '%.ra64.%')
                AND uc.emulator_unique_id NOT LIKE '%citra%')
               OR e.name LIKE '%RetroArch%')
        ORDER BY uc.emulator_unique_id = ? DESC, uc.is_user_default DESC
        LIMIT 1)sql";
    // Without a matching row the value is invalid and becomes an empty string.
    return SqliteService::getDatabase().queryValue(kSql, {kRetroArchUniqueId}).toString();
}

// Both arguments are LIKE patterns, so the caller supplies the wildcards: "duck%" matches a
// beginning, "duck" only the whole text, ignoring ASCII case. A match on either is enough, and
// among several the user's default is preferred.
QString getEmulatorPath(const QString& identifierPattern, const QString& namePattern) {
    constexpr auto kSql = R"sql(
        SELECT uc.emulator_path
        FROM user_emulator_config uc JOIN app_emulators e ON e.unique_identifier = uc.emulator_unique_id
        WHERE uc.emulator_path != '' AND (e.unique_identifier LIKE ? OR e.name LIKE ?)
        ORDER BY uc.is_user_default DESC
        LIMIT 1)sql";
    return SqliteService::getDatabase().queryValue(kSql, {identifierPattern, namePattern}).toString();
}

} // namespace EmulatorRepository
} // namespace lb
