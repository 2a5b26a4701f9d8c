/*
 * Brings the stored emulators in line with the definitions and drops those no longer named. The
 * constructor takes a snapshot of stored identifiers and game choices, so it must run before the
 * first write. `sync` then handles one system: `describe` flattens entries and platforms into
 * rows, `write` stores each, and `removeAllBut` compares the snapshot with the identifiers just
 * seen. Rows that want to be the default are queued in `defaultCandidates`, and `giveDefaults`
 * settles them in queue order at the end.
 */
#include "data/emulator_sync.h"

#include <QRegularExpression>

#include <algorithm>

namespace lb {
namespace {

/// How an entry starts on one operating system.
struct LaunchFacts {
    bool isStandalone = true;
    QString coreFilename;
    QString androidPackage;
};

LaunchFacts desktopFacts(const Row& platform) {
    // The group leaves out a leading `cores` folder: `-L cores/snes9x_libretro.so` gives
    // `snes9x_libretro.so`. Without a match, `captured(1)` is empty.
    static const QRegularExpression core(R"(-L\s+(?:cores\\|cores/)?([\w_\-\.]+))");
    return {.isStandalone = !textOf(platform["executable"]).contains("retroarch", Qt::CaseInsensitive),
            .coreFilename = core.match(textOf(platform["args"])).captured(1)};
}

LaunchFacts androidFacts(const Row& platform) {
    static const QRegularExpression packageArgument(R"(-n\s+([^\s/]+))");
    static const QRegularExpression coreArgument(R"re(--es\s+LIBRETRO\s+"?([^"\s]+)"?)re",
                                                 QRegularExpression::CaseInsensitiveOption);
    QString package = textOf(platform["package"]);
    QString core;
    // The launch arguments are parsed only when the platform has no package entry. `-n
    // com.retroarch.ra32/Main --es LIBRETRO snes9x.so` then gives the package `com.retroarch.ra32`
    // and the core `snes9x.so`.
    if (isNull(platform["package"])) {
        const QString arguments = textOf(platform["launch_arguments"]);
        package = packageArgument.match(arguments).captured(1);
        core = coreArgument.match(arguments).captured(1);
    } else if (isList(platform["extras"])) {
        // If several extras have the key LIBRETRO, the last one wins.
        for (const QVariant& element : platform["extras"].toList())
            if (const Row extra = element.toMap(); textOf(extra["key"]) == "LIBRETRO")
                core = textOf(extra["value"]);
    }
    // A core name is kept only for a package that contains `retroarch`; for another app it is
    // dropped and the row stays standalone.
    const bool isCore = package.contains("retroarch");
    return {.isStandalone = !isCore, .coreFilename = isCore ? core : QString(), .androidPackage = package};
}

bool isDesktop(const QString& os) {
    return os == u"windows" || os == u"linux" || os == u"macos";
}

/// The 32-bit and 64-bit builds of RetroArch are separate apps on Android only.
bool namesAndroidBuild(const QString& emulatorName) {
    // The digits must follow the letters directly: "RetroArch64" matches, "RetroArch 64" does not.
    static const QRegularExpression build("(ra|retroarch)(32|64)", QRegularExpression::CaseInsensitiveOption);
    return emulatorName.contains(build);
}

// `adoptRow` compares this result with the stored name, so changing a suffix also changes which
// rows without an identifier can be adopted.
QString displayName(const QString& name, const QString& androidPackage) {
    if (androidPackage == u"com.retroarch.aarch64")
        return name + " (64-bit)";
    if (androidPackage == u"com.retroarch.ra32")
        return name + " (32-bit)";
    return name;
}

// Steps the statement to its end; repeated pairs collapse in the sets.
QHash<QString, QSet<QString>> groupByFirstColumn(Statement rows) {
    QHash<QString, QSet<QString>> groups;
    while (rows.step())
        groups[rows.text(0)].insert(rows.text(1));
    return groups;
}

// A game's choice is an identifier together with an operating system, so both columns are emptied
// at once.
void clearGameChoices(DatabaseAdapter& db, const QString& where, const QVariantList& whereArgs) {
    db.update("user_roms", {{"app_emulator_unique_id", {}}, {"app_emulator_os_id", {}}}, where, whereArgs);
}

} // namespace

/// One entry on one operating system: a row of `app_emulators`.
struct EmulatorSync::CatalogueEmulator {
    // Points into the list given to `sync`, so a row must not outlive that call.
    const EmulatorDefinition* entry;
    int osId;
    LaunchFacts facts;
    bool wantsDefault;
    /// The platform's own mark, which overrides the entry's on that operating system.
    bool ownDefault;
    // Goes into `is_default_core`. Both updates OR it with the stored value, so they can set that
    // mark but not take it away.
    bool namesDefaultCore;
};

// The three writing statements share their parameters; see `write`.
EmulatorSync::EmulatorSync(DatabaseAdapter& db)
    : db(db), storedIdsBySystem(groupByFirstColumn(db.prepare(R"sql(
          SELECT system_id, unique_identifier FROM app_emulators WHERE unique_identifier IS NOT NULL)sql"))),
      gameChoicesBySystem(groupByFirstColumn(db.prepare(R"sql(
          SELECT app_system_id, app_emulator_unique_id FROM user_roms
          WHERE app_emulator_unique_id IS NOT NULL)sql"))),
      updateRow(db.prepare(R"sql(
          UPDATE app_emulators
          SET name = ?4, is_standalone = ?5, core_filename = ?6, android_package_name = ?7,
              is_ra_compatible = ?8, is_default_core = (is_default_core OR ?9)
          WHERE os_id = ?2 AND unique_identifier = ?3)sql")),
      adoptRow(db.prepare(R"sql(
          UPDATE app_emulators
          SET unique_identifier = ?3, is_standalone = ?5, core_filename = ?6, android_package_name = ?7,
              is_ra_compatible = ?8, is_default_core = (is_default_core OR ?9)
          WHERE system_id = ?1 AND os_id = ?2 AND name = ?4 AND unique_identifier IS NULL)sql")),
      insertRow(db.prepare(R"sql(
          INSERT INTO app_emulators (system_id, os_id, unique_identifier, name, is_standalone, core_filename,
                                     android_package_name, is_ra_compatible, is_default_core, is_default)
          VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 0))sql")) {
    // The keys are lower case because `describe` looks platforms up by their lower-cased names.
    for (Statement systems = db.prepare("SELECT name, id FROM app_os"); systems.step();)
        osIds.insert(systems.text(0).toLower(), systems.integer(1));
}

void EmulatorSync::sync(const QString& systemId, const QList<EmulatorDefinition>& emulators) {
    const QList<CatalogueEmulator> rows = describe(emulators);
    QSet<QString> seenIds;
    for (const CatalogueEmulator& row : rows) {
        write(systemId, row);
        // Identifiers are gathered across operating systems, so an emulator counts as still named
        // when one known platform lists it.
        seenIds.insert(row.entry->uniqueId);
        if (row.wantsDefault)
            defaultCandidates.append({systemId, row.osId, row.entry->uniqueId});
    }

    // Entries that all were skipped say nothing about the emulators that are stored.
    if (!rows.isEmpty() || emulators.isEmpty())
        removeAllBut(systemId, seenIds);
    // `removeAllBut` goes by identifier; this also takes the system's rows whose identifier is
    // NULL.
    if (emulators.isEmpty())
        db.remove("app_emulators", "system_id = ?", {systemId});
}

// Must run while the system's rows are still in `app_emulators`, because the subquery finds the
// affected games through them.
void EmulatorSync::releaseGames(const QString& systemId) {
    clearGameChoices(db,
                     "app_system_id != ? AND (app_emulator_os_id, app_emulator_unique_id) IN "
                     "(SELECT os_id, unique_identifier FROM app_emulators WHERE system_id = ?)",
                     {systemId, systemId});
}

QList<EmulatorSync::CatalogueEmulator>
EmulatorSync::describe(const QList<EmulatorDefinition>& emulators) const {
    QList<CatalogueEmulator> rows;
    for (const EmulatorDefinition& entry : emulators) {
        for (const auto& [member, platform] : entry.platforms.asKeyValueRange()) {
            const QString os = member.toLower();
            if (!osIds.contains(os) || (isDesktop(os) && namesAndroidBuild(entry.name)))
                continue;

            const bool isAndroid = os == u"android";
            // An operating system that is neither Android nor a desktop gets the initial values:
            // standalone, with no core and no package.
            const LaunchFacts facts = isAndroid       ? androidFacts(platform.toMap())
                                      : isDesktop(os) ? desktopFacts(platform.toMap())
                                                      : LaunchFacts();
            // The entry-wide mark does not make a RetroArch core the default on Android; that
            // platform needs its own `default`. An entry with `defaultCore` and unmarked RetroArch
            // platforms for Windows and Android thus wants the default on Windows alone.
            const bool isAndroidCore = isAndroid && entry.defaultCore && !facts.isStandalone;
            const bool ownDefault = isTrue(platform.toMap()["default"]);
            const bool wantsDefault =
                ownDefault || ((entry.defaultCore || entry.defaultStandalone) && !isAndroidCore);
            rows.append({&entry, osIds[os], facts, wantsDefault, ownDefault,
                         entry.defaultCore || (ownDefault && !facts.isStandalone)});
        }
    }
    // A platform that names its own default keeps the entry-wide mark from every other entry there, so
    // that one operating system's default can differ from the others'.
    QSet<int> ownDefaults;
    // Needs a pass of its own, since the overriding entry may come after the one it overrides. If
    // A is the entry-wide default on Windows and Linux, and B marks itself on Linux, A keeps
    // Windows and B gets Linux.
    for (const CatalogueEmulator& row : rows)
        if (row.ownDefault)
            ownDefaults.insert(row.osId);
    for (CatalogueEmulator& row : rows) {
        if (!row.ownDefault && ownDefaults.contains(row.osId))
            row.wantsDefault = row.namesDefaultCore = false;
    }
    return rows;
}

void EmulatorSync::write(const QString& systemId, const CatalogueEmulator& emulator) {
    const EmulatorDefinition& entry = *emulator.entry;
    const LaunchFacts& facts = emulator.facts;
    // Stops at the first statement that changes a row. The update goes by identifier, the adoption
    // gives an identifier to a row known only by name, and the insert comes last so that neither
    // kind is stored twice.
    for (Statement* attempt : {&updateRow, &adoptRow, &insertRow})
        if (attempt->run(systemId, emulator.osId, entry.uniqueId,
                         displayName(entry.name, facts.androidPackage), facts.isStandalone,
                         textOrNull(facts.coreFilename), textOrNull(facts.androidPackage),
                         entry.isRaCompatible, emulator.namesDefaultCore) > 0)
            return;
}

void EmulatorSync::removeAllBut(const QString& systemId, const QSet<QString>& keptIds) {
    // Covers choices by the system's own games even where the identifier was not among the
    // system's stored emulators.
    for (const QString& id : gameChoicesBySystem.value(systemId) - keptIds)
        clearGameChoices(db, "app_system_id = ? AND app_emulator_unique_id = ?", {systemId, id});

    for (const QString& id : storedIdsBySystem.value(systemId) - keptIds) {
        // A game of another system that still pointed here would make the deletion fail.
        clearGameChoices(db, "app_emulator_unique_id = ?", {id});
        // Filters on the identifier alone, so the settings go for all operating systems.
        db.remove("user_emulator_config", "emulator_unique_id = ?", {id});
        db.remove("app_emulators", "system_id = ? AND unique_identifier = ?", {systemId, id});
    }
}

void EmulatorSync::giveDefaults() {
    // Only the player's mark settles a system's default. The catalogue's own mark follows the definitions,
    // so that a release which moves a system to another emulator reaches the libraries made before it.
    QSet<std::pair<QString, int>> settled;
    // The join is on the identifier alone, so one user default settles each system and operating
    // system that has a row with it.
    Statement chosen = db.prepare(R"sql(
        SELECT e.system_id, e.os_id FROM app_emulators e
        JOIN user_emulator_config uc ON uc.emulator_unique_id = e.unique_identifier
        WHERE uc.is_user_default = 1)sql");
    while (chosen.step())
        settled.insert({chosen.text(0), chosen.integer(1)});

    Statement markDefault = db.prepare("UPDATE app_emulators SET is_default = 1 WHERE system_id = ? AND "
                                       "os_id = ? AND unique_identifier = ?");
    // `IS NOT` also matches rows whose identifier is NULL, which `<>` would pass over.
    Statement clearOthers = db.prepare("UPDATE app_emulators SET is_default = 0 WHERE system_id = ? AND "
                                       "os_id = ? AND unique_identifier IS NOT ? AND is_default = 1");
    // The first candidate whose row exists wins. SQLite counts a matched row even if its value
    // stays the same, so a row that is already the default also settles the pair. A candidate
    // without a row changes nothing and leaves the place to the next.
    for (const auto& [systemId, osId, uniqueId] : defaultCandidates)
        if (!settled.contains({systemId, osId}) && markDefault.run(systemId, osId, uniqueId) > 0) {
            clearOthers.run(systemId, osId, uniqueId);
            settled.insert({systemId, osId});
        }
}

} // namespace lb
