#include "data/database_repairs.h"

#include "base/logger_service.h"
#include "data/database_adapter.h"
#include "data/schema.h"
#include "platform/operating_system.h"

#include <algorithm>

namespace lb::DatabaseRepairs {
namespace {

void setPragmas(DatabaseAdapter& db) {
    for (const QString pragma :
         {"PRAGMA foreign_keys = ON", "PRAGMA synchronous = NORMAL", "PRAGMA cache_size = 1000",
          "PRAGMA temp_store = memory", "PRAGMA journal_mode = WAL"}) {
        try {
            db.execute(pragma);
        } catch (const std::exception& error) {
            LoggerService::w("Could not set " + pragma + ": " + errorText(error));
        }
    }
}

/// One system's emulators on this operating system.
struct SystemEmulators {
    QString folderName;
    QList<Row> cores;
    QList<Row> standalones;
};

// The pointer leads into `emulators` and holds only while that list is unchanged. It is null when
// no row has the flag.
const Row* firstWith(const QList<Row>& emulators, const QString& flag) {
    const auto found =
        std::ranges::find_if(emulators, [&](const Row& row) { return isOne(row.value(flag)); });
    return found == emulators.end() ? nullptr : &*found;
}

// Groups this operating system's emulators by system id. A system without one gets no entry, so in
// each entry at least one of the two lists has a row, which `chooseMissingDefault` relies on. The
// left join keeps emulators for which the user has stored nothing, and the order by rowid makes
// "the first" the same at each opening.
QMap<QString, SystemEmulators> readEmulators(const DatabaseAdapter& db) {
    // Every column, because an older file lacks some of those that are looked at.
    const QList<Row> rows = db.rawQuery(R"sql(
        SELECT e.*, uc.is_user_default, s.folder_name
        FROM app_emulators e
        JOIN app_systems s ON s.id = e.system_id
        LEFT JOIN user_emulator_config uc ON e.unique_identifier = uc.emulator_unique_id
        WHERE e.os_id = (SELECT id FROM app_os WHERE name = ?)
        ORDER BY e.rowid)sql",
                                        {osName(hostOs())});
    QMap<QString, SystemEmulators> systems;
    for (const Row& row : rows) {
        SystemEmulators& system = systems[textOf(row["system_id"])];
        system.folderName = textOf(row["folder_name"]);
        (isOne(row["is_standalone"]) ? system.standalones : system.cores).append(row);
    }
    return systems;
}

// Called when a core is the catalogue's default while the user's flag is on a standalone. For the
// PlayStation folder names listed here the core wins and the user's flag is cleared; for other
// systems the standalone wins and the cores lose theirs. `cores` cannot be empty here, and its
// first row's `os_id` serves for the rest, since `readEmulators` reads a single operating system.
void settleTwoDefaults(DatabaseAdapter& db, const QString& systemId, const SystemEmulators& system) {
    const bool coreWins = QStringList{"ps1", "psx", "sony-psx", "playstation"}.contains(system.folderName);
    if (coreWins)
        db.update("user_emulator_config", {{"is_user_default", 0}},
                  "emulator_unique_id IN "
                  "(SELECT unique_identifier FROM app_emulators WHERE system_id = ? AND is_standalone = 1)",
                  {systemId});
    else
        db.update("app_emulators", {{"is_default", 0}}, "system_id = ? AND is_standalone = 0 AND os_id = ?",
                  {systemId, system.cores.first()["os_id"]});
}

// Prefers the core marked `is_default_core`, then the first standalone, then the first core. With
// two unmarked cores and one standalone, the standalone is chosen; without the standalone, the
// first core is.
void chooseMissingDefault(DatabaseAdapter& db, const SystemEmulators& system) {
    const Row* defaultCore = firstWith(system.cores, "is_default_core");
    if (!defaultCore && !system.standalones.isEmpty()) {
        db.update("user_emulator_config", {{"is_user_default", 1}}, "emulator_unique_id = ?",
                  {system.standalones.first()["unique_identifier"]});
        return;
    }
    // Without a marked core this point is reached only when there are no standalones, so `cores`
    // has a first row.
    const Row& core = defaultCore ? *defaultCore : system.cores.first();
    db.update("app_emulators", {{"is_default", 1}}, "unique_identifier = ? AND os_id = ?",
              {core["unique_identifier"], core["os_id"]});
}

// Works on rows read once at the start; the updates do not change them. A core default and a
// user's standalone together are a conflict to settle. No default of either kind, nor a standalone
// that the catalogue marks, means one must be chosen. In the remaining cases the system is left as
// it is.
void fixEmulatorDefaults(DatabaseAdapter& db) {
    try {
        QMap<QString, SystemEmulators> systems = readEmulators(db);
        for (const auto& [systemId, system] : systems.asKeyValueRange()) {
            const bool coreIsDefault = firstWith(system.cores, "is_default");
            const bool userChoseStandalone = firstWith(system.standalones, "is_user_default");
            if (coreIsDefault && userChoseStandalone)
                settleTwoDefaults(db, systemId, system);
            else if (!coreIsDefault && !userChoseStandalone && !firstWith(system.standalones, "is_default"))
                chooseMissingDefault(db, system);
        }
    } catch (const std::exception& error) {
        LoggerService::e("Failed to normalize emulator defaults", errorText(error));
    }
}

void fixAchievementCompatibility(DatabaseAdapter& db) {
    try {
        // Only rows that change, so that an opening with nothing to mend keeps the catalogue's stamp.
        db.execute(R"sql(
            UPDATE app_emulators SET is_ra_compatible = 1
            WHERE is_ra_compatible IS NOT 1
                AND name IN ('PPSSPP Standalone', 'NetherSX2 Standalone', 'DuckStation Standalone',
                             'PCSX2 Standalone'))sql");
    } catch (const std::exception& error) {
        LoggerService::e("Failed to flag achievement-compatible emulators", errorText(error));
    }
}

/// Columns that came late, and how their repair is named in the log.
struct ColumnGuard {
    QString table;
    // Full definitions, name and type together, as `addMissingColumns` takes them.
    QStringList columns;
    QString ensuring;
    QString subject;
};

void ensureLateColumns(DatabaseAdapter& db) {
    // `app_emulators` has two entries so that a failure to add one column does not keep the other
    // from being tried.
    const ColumnGuard guards[] = {
        {"user_system_settings",
         {"custom_background_path TEXT", "hide_logo INTEGER DEFAULT 0", "hide_extension INTEGER DEFAULT 0",
          "hide_parentheses INTEGER DEFAULT 0", "hide_brackets INTEGER DEFAULT 0",
          "prefer_file_name INTEGER DEFAULT 0", "custom_logo_path TEXT"},
         "system settings columns",
         "system settings"},
        {"app_emulators", {"unique_identifier TEXT"}, "emulator unique identifier", "emulator identifiers"},
        {"app_emulators",
         {"is_default_core INTEGER NOT NULL DEFAULT 0"},
         "emulator default core column",
         "emulator default core column"},
    };
    for (const ColumnGuard& guard : guards) {
        // A table that does not exist yet is skipped, since there is nothing to add columns to.
        if (!db.hasTable(guard.table))
            continue;
        try {
            db.addMissingColumns(guard.table, guard.columns);
        } catch (const std::exception& error) {
            LoggerService::e("Minor fix ensuring " + guard.ensuring + " failed: " + errorText(error));
            LoggerService::e("Minor fix for " + guard.subject + " failed: " + errorText(error));
        }
    }
}

} // namespace

// The `Schema` calls stand outside any try block, so their errors reach the caller, while the
// repairs in this file catch and log their own. Fixing the defaults needs `app_systems` as well,
// because `readEmulators` joins it; the achievement flag needs `app_emulators` alone.
void onConfigure(DatabaseAdapter& db) {
    setPragmas(db);
    Schema::ensureRomFoldersTable(db);
    Schema::ensureScreenScraperConfig(db);
    if (db.hasTable("app_emulators")) {
        if (db.hasTable("app_systems"))
            fixEmulatorDefaults(db);
        fixAchievementCompatibility(db);
    }
    ensureLateColumns(db);
    Schema::ensureSyncStateTable(db);
}

// The first three statements fill only an empty package name, so a row settled by one is passed
// over by the next. An identifier containing ".ra64." gets the aarch64 package, and it does not
// match '%.ra.%' either, because there a dot must follow "ra" at once. The last statement catches
// rows that had a package already but were still marked standalone. Running it again changes
// nothing further, so it can be called before each reading.
void runDataCorrection(DatabaseAdapter& db) {
    db.transaction([&] {
        db.execute(R"sql(
            UPDATE app_emulators SET android_package_name = 'com.retroarch.aarch64', is_standalone = 0
            WHERE os_id = 2 AND android_package_name IS NULL
              AND (unique_identifier LIKE '%.ra64.%' OR name LIKE '%RetroArch64%');

            UPDATE app_emulators SET android_package_name = 'com.retroarch.ra32', is_standalone = 0
            WHERE os_id = 2 AND android_package_name IS NULL
              AND (unique_identifier LIKE '%.ra32.%' OR name LIKE '%RetroArch32%');

            UPDATE app_emulators SET android_package_name = 'com.retroarch', is_standalone = 0
            WHERE os_id = 2 AND android_package_name IS NULL
              AND (unique_identifier LIKE '%.ra.%'
                   OR (name LIKE '%RetroArch%' AND name NOT LIKE '%64%' AND name NOT LIKE '%32%'));

            UPDATE app_emulators SET is_standalone = 0
            WHERE os_id = 2 AND is_standalone = 1
              AND (unique_identifier LIKE '%.ra.%' OR name LIKE '%RetroArch%'))sql");
    });
}

} // namespace lb::DatabaseRepairs
