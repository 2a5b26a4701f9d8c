/*
 * Writes emulators and their usual install places into the old catalogue tables, each row only
 * when the rows it refers to exist. Both inserters check the operating system, emulators also
 * their system, and then pass their columns to one helper that adds the Android ones. Migration
 * steps run with foreign keys off, so without these checks SQLite would accept a row that points
 * at nothing.
 */
#include "data/migrations/legacy_catalogue.h"

#include "data/database_adapter.h"

namespace lb::SqliteMigrations {
namespace {

bool hasOs(const DatabaseAdapter& db, LegacyOs os) {
    return db.queryRow("SELECT 1 FROM app_os WHERE id = ?", {int{os}}).has_value();
}

/// Names the Android columns only where it must: the earliest steps run before they exist.
void insertWithApp(DatabaseAdapter& db, const QString& table, ColumnValues values, const AndroidApp& app) {
    // An app without a package adds neither column, even if it names an activity.
    if (app.package)
        values +=
            ColumnValues{{"android_package_name", app.package}, {"android_activity_name", app.activity}};
    db.insert(table, values, ConflictAlgorithm::ignore);
}

} // namespace

// Takes a plain int, so it can also be asked about ids that `LegacySystem` does not name.
bool hasSystem(const DatabaseAdapter& db, int id) {
    return db.queryRow("SELECT 1 FROM app_systems WHERE id = ?", {id}).has_value();
}

void insertEmulators(DatabaseAdapter& db, std::initializer_list<LegacyEmulator> emulators) {
    for (const LegacyEmulator& emulator : emulators) {
        if (!hasOs(db, emulator.os) || !hasSystem(db, emulator.system))
            continue;
        // `traits` is a set of bits: `kDefault | kRaCompatible` is 3 and sets both flags, while 2
        // sets `is_ra_compatible` alone.
        const ColumnValues values{
            {"id", emulator.id},
            {"os_id", int{emulator.os}},
            {"system_id", int{emulator.system}},
            {"name", emulator.name},
            {"is_standalone", emulator.coreFile == nullptr},
            {"core_filename", textOrNull(emulator.coreFile)},
            {"is_default", (emulator.traits & LegacyEmulator::kDefault) != 0},
            {"is_ra_compatible", (emulator.traits & LegacyEmulator::kRaCompatible) != 0},
        };
        insertWithApp(db, "app_emulators", values, emulator.app);
    }
}

void insertPossiblePaths(DatabaseAdapter& db, std::initializer_list<PossiblePath> paths) {
    for (const PossiblePath& place : paths) {
        if (!hasOs(db, place.os))
            continue;
        const ColumnValues values{
            {"os_id", int{place.os}},           {"possible_path", textOrNull(place.path)},
            {"description", place.description}, {"is_default", place.isDefault},
            {"priority", place.priority},
        };
        insertWithApp(db, "app_emulator_possible_paths", values, place.app);
    }
}

} // namespace lb::SqliteMigrations
