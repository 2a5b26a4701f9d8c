/*
 * Writes the user's emulator paths and choices. Paths and the user's default go to
 * `user_emulator_config`, the catalogue's own default flag is in `app_emulators`, and a single
 * game's emulator is stored with the game. Choosing a default clears the other flags and sets the
 * new one in one transaction, then asks for a checkpoint.
 */
#include "data/emulator_choice.h"

#include "base/logger_service.h"
#include "base/time_format.h"
#include "data/emulator_queries.h"
#include "data/sqlite_service.h"
#include "data/system_catalogue.h"

namespace lb::SqliteService {
namespace {

/// Changes the user's row for an emulator, creating it without a path when there is none.
void updateEmulatorConfig(DatabaseAdapter& db, const QString& uniqueId, const QString& column,
                          const QVariant& value) {
    // The insert does nothing when the row exists, so a stored path or flag survives, and it
    // guarantees that the update finds a row. This transaction also runs inside those of
    // `makeOnlyDefault`'s callers, so it relies on `transaction` being able to nest.
    db.transaction([&] {
        db.insert("user_emulator_config",
                  {{"emulator_unique_id", uniqueId},
                   {"emulator_path", ""},
                   {"is_user_default", 0},
                   {"created_at", timestampNow()}},
                  ConflictAlgorithm::ignore);
        db.update("user_emulator_config", {{column, value}, {"updated_at", timestampNow()}},
                  "emulator_unique_id = ?", {uniqueId});
    });
}

// `IS NOT` also clears catalogue rows whose identifier is NULL, which `!=` would miss. The chosen
// emulator's own catalogue flag is left alone. The user's flags are cleared for the whole system,
// the chosen one included, so the last line must come after that. Other operating systems' entries
// are not touched.
void makeOnlyDefault(DatabaseAdapter& db, const QString& systemId, const QString& uniqueId, int osId) {
    db.update("app_emulators", {{"is_default", 0}},
              "system_id = ? AND os_id = ? AND unique_identifier IS NOT ?", {systemId, osId, uniqueId});
    db.update("user_emulator_config", {{"is_user_default", 0}},
              "emulator_unique_id IN (SELECT unique_identifier FROM app_emulators WHERE system_id = ? AND "
              "os_id = ?)",
              {systemId, osId});
    updateEmulatorConfig(db, uniqueId, "is_user_default", 1);
}

/// Puts the choice into the main file at once. It is safe in the journal either way, so this neither
/// waits for a worker that is reading nor fails its caller.
void checkpoint(DatabaseAdapter& db, const QString& failureMessage) {
    try {
        db.execute("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const std::exception& error) {
        LoggerService::e(failureMessage, errorText(error));
    }
}

} // namespace

void saveDetectedEmulatorPath(const QString& emulatorName, const QString& path, OperatingSystem os) {
    DatabaseAdapter& db = getDatabase();
    // The executable is stored under a fixed identifier, not looked up by name in the catalogue.
    // Replacing rewrites the whole row.
    if (emulatorName == kRetroArchName) {
        db.insert("user_emulator_config",
                  {{"emulator_unique_id", kRetroArchUniqueId},
                   {"emulator_path", path},
                   {"updated_at", timestampNow()}},
                  ConflictAlgorithm::replace);
        return;
    }

    db.transaction([&] {
        Statement named = db.prepare(R"sql(
            SELECT unique_identifier FROM app_emulators
            WHERE name = ? AND os_id = ? AND unique_identifier IS NOT NULL)sql");
        // One emulator can be listed under several systems with an identifier for each, so each
        // gets a row with the same path. A name that the catalogue lacks stores nothing.
        for (const QString& uniqueId : named.bind(emulatorName, static_cast<int>(os)).texts())
            updateEmulatorConfig(db, uniqueId, "emulator_path", path);
    });
}

void setStandaloneEmulatorPath(const QString& uniqueId, const QString& path, OperatingSystem os) {
    DatabaseAdapter& db = getDatabase();
    const QVariant systemId =
        db.queryValue("SELECT system_id FROM app_emulators WHERE unique_identifier = ?", {uniqueId});
    updateEmulatorConfig(db, uniqueId, "emulator_path", path);
    // An identifier that the catalogue does not know still gets its path stored, but there is no
    // system to make it the default of.
    if (systemId.isValid())
        setDefaultStandaloneEmulator(systemId.toString(), uniqueId, os);
}

void setDefaultStandaloneEmulator(const QString& systemId, const QString& uniqueId, OperatingSystem os) {
    DatabaseAdapter& db = getDatabase();
    db.transaction([&] { makeOnlyDefault(db, systemId, uniqueId, static_cast<int>(os)); });
    // Comes after the transaction, because SQLite refuses a checkpoint while the same connection
    // has a write transaction open.
    checkpoint(db, "WAL checkpoint failed after standalone default update");
}

void setDefaultCore(const QString& systemId, const QString& uniqueId, int osId) {
    DatabaseAdapter& db = getDatabase();
    db.transaction([&] {
        makeOnlyDefault(db, systemId, uniqueId, osId);
        // A core also carries the catalogue's flag, which `makeOnlyDefault` has taken from the
        // others but does not set.
        db.update("app_emulators", {{"is_default", 1}}, "os_id = ? AND unique_identifier = ?",
                  {osId, uniqueId});
    });
    checkpoint(db, "Failed to finalize core default update via WAL checkpoint");
}

void setRomEmulatorOverride(const QString& systemFolderName, const QString& filename,
                            const std::optional<QString>& uniqueId, std::optional<int> osId,
                            const QString& romPath) {
    const QString systemId = getSystemByFolderName(systemFolderName).id;
    getDatabase().update(
        "user_roms",
        {{"app_emulator_unique_id", valueOrNull(uniqueId)}, {"app_emulator_os_id", valueOrNull(osId)}},
        "app_system_id = ? AND filename = ? AND (? OR rom_path = ?)",
        {systemId, filename, romPath.isEmpty(), romPath});
}

} // namespace lb::SqliteService
