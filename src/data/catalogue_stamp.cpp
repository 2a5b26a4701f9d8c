/*
 * Keeps at most one row of text that identifies the definitions, the build and the table version
 * of the last rebuild. The rebuild calls `store` with the result of `of`, and a later start
 * compares a freshly computed stamp through `matches`. The triggers made by `create` delete the
 * row on writes to the watched tables, so a missing row means that the rebuild has to run.
 */
#include "data/catalogue_stamp.h"

#include "base/app_info.h"
#include "data/schema.h"

#include <QCryptographicHash>

namespace lb::CatalogueStamp {
namespace {

// The triggers can't tell who writes, so the rebuild's own writes wipe the stamp too. On
// `user_roms` they are narrower: an update counts only when it sets one of the two emulator
// columns, and an insert only when it brings an emulator along. Other changes to a game keep the
// stamp.
constexpr auto kTableAndTriggers = R"sql(
CREATE TABLE IF NOT EXISTS app_catalogue_stamp (stamp TEXT NOT NULL);
CREATE TRIGGER IF NOT EXISTS app_systems_insert_unstamps AFTER INSERT ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_systems_update_unstamps AFTER UPDATE ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_systems_delete_unstamps AFTER DELETE ON app_systems
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_insert_unstamps AFTER INSERT ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_update_unstamps AFTER UPDATE ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_folders_delete_unstamps AFTER DELETE ON app_system_folders
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_insert_unstamps AFTER INSERT ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_update_unstamps AFTER UPDATE ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_system_extensions_delete_unstamps AFTER DELETE ON app_system_extensions
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_insert_unstamps AFTER INSERT ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_update_unstamps AFTER UPDATE ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS app_emulators_delete_unstamps AFTER DELETE ON app_emulators
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_insert_unstamps AFTER INSERT ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_update_unstamps AFTER UPDATE ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_emulator_config_delete_unstamps AFTER DELETE ON user_emulator_config
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_roms_emulator_choice_unstamps
AFTER UPDATE OF app_emulator_unique_id, app_emulator_os_id ON user_roms
BEGIN DELETE FROM app_catalogue_stamp; END;
CREATE TRIGGER IF NOT EXISTS user_roms_insert_with_emulator_unstamps AFTER INSERT ON user_roms
WHEN NEW.app_emulator_unique_id IS NOT NULL
BEGIN DELETE FROM app_catalogue_stamp; END;
)sql";

} // namespace

void create(DatabaseAdapter& db) {
    // SQLite refuses a trigger on a table that does not exist, so the watched tables must have
    // been created before this runs.
    db.execute(kTableAndTriggers);
}

QString of(const SystemDefinitions& definitions) {
    // The reading and the rebuild themselves may differ from one build to the next.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // `complete` belongs in the stamp because `syncSystems` deletes withdrawn systems only for
    // complete definitions. Without it, a run on an incomplete set could pass for one that had
    // already deleted them.
    hash.addData(QString("%1 %2 %3 %4\n")
                     .arg(AppInfo::version())
                     .arg(AppInfo::buildNumber())
                     .arg(Schema::kVersion)
                     .arg(definitions.complete)
                     .toUtf8());
    hash.addData(definitions.fingerprint);
    return hash.result().toHex();
}

bool matches(const DatabaseAdapter& db, const QString& stamp) {
    // Without a row the value is invalid and reads as an empty text, which never equals the 64 hex
    // digits of a SHA-256 stamp.
    return db.queryValue("SELECT stamp FROM app_catalogue_stamp LIMIT 1").toString() == stamp;
}

void store(DatabaseAdapter& db, const QString& stamp) {
    // Clearing first keeps the table at one row, which `matches` relies on: its LIMIT 1 names no
    // order.
    db.execute("DELETE FROM app_catalogue_stamp");
    db.prepare("INSERT INTO app_catalogue_stamp (stamp) VALUES (?)").run(stamp);
}

} // namespace lb::CatalogueStamp
