/*
 * Checks how definition files become the system catalogue: the shipped files themselves, downloads
 * that replace or add to them, refusals, and what a sync does to games, emulator choices and
 * settings. Most tests write a definition, run loadAndSyncSystems or reopen the library as a
 * restart would, and then query the tables or the lookup functions. The rule behind many of them
 * is that a bad or partial reading must not cost the player games or choices, while a complete one
 * may withdraw a system together with its games.
 */
#include "base/files.h"
#include "data/emulator_choice.h"
#include "data/emulator_queries.h"
#include "data/json_config_service.h"
#include "data/migrations/legacy_catalogue.h"
#include "data/rom_scan.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "platform/assets.h"
#include "support/held_workers.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QThreadPool>

namespace lb::test {
namespace {

using namespace SqliteService;

class Catalogue : public testing::Test, protected TestLibrary {
protected:
    /// Downloads a system "toy" with these emulator entries and syncs it.
    void syncToy(const QByteArray& emulators, const QByteArray& moreFields = {}) {
        // The extra fields follow the id directly, so moreFields has to begin with a comma. A
        // second call overwrites toy.json and so withdraws emulators that it no longer lists.
        downloadDefinition("toy.json", R"({"system": {"id": "toy")" + moreFields + R"(}, "emulators": [)" +
                                           emulators + "]}");
        loadAndSyncSystems();
    }

    // Builds one emulator entry with a core for Windows and one for Linux. Upper-case NAME is
    // replaced throughout, so core("a") gives the id "toy.ra.a" and the files a.dll and a.so. The
    // "amiga" value is not an object, and the entry is accepted all the same.
    static QByteArray core(const QByteArray& name) {
        const QByteArray entry =
            R"({"name": "NAME", "unique_id": "toy.ra.NAME", "default_core": true, "platforms": {
            "Windows": {"executable": "RetroArch.exe", "args": "-L cores\\NAME.dll x"},
            "linux": {"executable": "retroarch", "args": "-L NAME.so x"}, "amiga": 1}})";
        return QByteArray(entry).replace("NAME", name);
    }

    // Sorted by file name, which puts the Windows default "a.dll" before the Linux default "a.so".
    static QStringList toyDefaults() {
        return texts(
            "SELECT core_filename FROM app_emulators WHERE system_id = 'toy' AND is_default ORDER BY 1");
    }
};

TEST_F(Catalogue, EveryShippedDefinitionIsSound) {
    const SystemDefinitions definitions = JsonConfigService::loadSystems();
    EXPECT_TRUE(definitions.complete);
    // As many systems as files means that none was refused or merged into another.
    EXPECT_EQ(definitions.systems.size(), Assets::list("systems").size());
    EXPECT_GE(definitions.systems.size(), 115);

    // These have no extensions or emulators to check. Each is taken off the list when met, so the
    // list must be empty at the end.
    QStringList pseudoSystems{"all", "favorites", "music", "android"};
    QHash<QString, QString> ownerOfName;
    QSet<QString> emulatorIds;
    for (const auto& [system, emulators] : definitions.systems) {
        const QString id = system.folderName;
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(Assets::exists("systems/" + id + ".json"));
        EXPECT_FALSE(system.realName.isEmpty() || system.description.isEmpty() || system.color1.isEmpty());
        for (const QString& name : system.folders + QStringList{id}) {
            // Folder names are compared without case and spaces, so "My NES" and "mynes" would
            // clash. A free key falls back to the system's own id, and a key owned by another
            // system fails the check.
            const QString key = name.toLower().remove(' ');
            EXPECT_EQ(ownerOfName.value(key, id), id) << name;
            ownerOfName[key] = id;
        }
        for (const EmulatorDefinition& emulator : emulators) {
            EXPECT_FALSE(emulator.uniqueId.isEmpty() || emulatorIds.contains(emulator.uniqueId))
                << emulator.name;
            emulatorIds.insert(emulator.uniqueId);
        }
        if (pseudoSystems.removeOne(id))
            continue;

        EXPECT_FALSE(system.extensions.isEmpty());
        for (const OperatingSystem os : {OperatingSystem::Windows, OperatingSystem::Linux}) {
            const auto chosen = getDefaultEmulatorForSystem(id, os);
            ASSERT_TRUE(chosen && chosen->isDefault) << osName(os);
            // Goes from the row that the database chose back to its entry in the file, to check
            // the command that would really be run.
            const auto entry = std::ranges::find(emulators, chosen->uniqueId, &EmulatorDefinition::uniqueId);
            const Row command = entry->platforms[osName(os)].toMap();
            EXPECT_FALSE(command["executable"].toString().isEmpty());
            // The arguments need a placeholder of a form such as {file.path}, or the emulator
            // would start without being told the game.
            EXPECT_TRUE(command["args"].toString().contains(QRegularExpression(R"(\{(file|tags)\.\w+\})")));
            // An id with ".ra." in it must be a core, and one without it a standalone emulator.
            // The core's file ending has to agree with that.
            EXPECT_EQ(chosen->isStandalone, !chosen->uniqueId.contains(".ra."));
            EXPECT_EQ(chosen->isStandalone,
                      !chosen->coreFilename.endsWith(os == OperatingSystem::Linux ? "_libretro.so"
                                                                                  : "_libretro.dll"));
        }
    }
    EXPECT_EQ(pseudoSystems, QStringList());
}

TEST_F(Catalogue, EveryFolderNameThatOlderReleasesKnewStillFindsASystem) {
    // The names stored by older releases, under the integer ids that systems had then.
    DatabaseAdapter legacy = DatabaseAdapter::open(":memory:");
    // The recursive query creates the systems 1 to 1100 in advance, bare ids for the folder names
    // to belong to.
    legacy.execute(R"sql(
        CREATE TABLE app_systems (id INTEGER PRIMARY KEY);
        CREATE TABLE app_system_folders (id INTEGER PRIMARY KEY AUTOINCREMENT, system_id INTEGER,
                                         folder_name TEXT, UNIQUE (system_id, folder_name));
        WITH RECURSIVE ids(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM ids WHERE id < 1100)
        INSERT INTO app_systems SELECT id FROM ids)sql");
    SqliteMigrations::insertESDEFolderNames(legacy);
    SqliteMigrations::insertLaunchBoxFolderNames(legacy);
    const QStringList names = legacy.prepare("SELECT DISTINCT folder_name FROM app_system_folders").texts();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GT(names.size(), 100);

    QList<SystemModel> shipped;
    for (const SystemConfiguration& configuration : JsonConfigService::loadSystems().systems)
        shipped.append(configuration.system);
    for (const QString& name : names)
        EXPECT_TRUE(findSystemByFolderName(shipped, name)) << name.toStdString();
}

TEST_F(Catalogue, ARestartChangesNoDefault) {
    // The operating system's id is part of the text, so a default that moved from one system to
    // another would show.
    const QString sql = "SELECT os_id || unique_identifier FROM app_emulators WHERE is_default ORDER BY 1";
    const QStringList before = texts(sql);
    reopen();
    EXPECT_EQ(texts(sql), before);
}

TEST_F(Catalogue, ADownloadReplacesTheShippedFileOrAddsASystem) {
    // Values are tidied on reading: the id becomes "nes", and the extensions become "zip" and
    // "nes" without dots, capitals or repeats. The empty folder name is dropped and the id is
    // added as one. The emulators are found under "players" too.
    downloadDefinition("nes.json", R"({"system": {"id": "NES", "name": "Newer", "colors": ["#111111"],
        "extensions": [".ZIP", "nes", "zip"], "folders": ["My NES", ""]}, "players": [)" +
                                       core("a") + "]}");
    // Adds no system, although its contents have the same form as those of zz.json, which does.
    downloadDefinition("OTHER.JSON", R"({"system": {"id": "other"}})");
    downloadDefinition("zz.json", R"({"system": {"id": "zz"}, "luxsync": {"sync": false}})");
    addGame("nes", "Kept.nes");

    EXPECT_EQ(loadAndSyncSystems().last().id, "zz");
    EXPECT_FALSE(SystemRepository::getSystemByFolderName("other"));

    // Makes the lookups below read the stored rows instead of a list kept in memory.
    forgetCatalogueCache();
    const SystemModel nes = getSystemByFolderName("my nes");
    EXPECT_EQ(nes.id, "nes");
    EXPECT_EQ(nes.realName, "Newer");
    EXPECT_EQ(nes.romCount, 1);
    EXPECT_EQ(nes.color1 + nes.color2, "#111111");
    EXPECT_EQ(nes.extensions, QStringList({"zip", "nes"}));
    EXPECT_EQ(nes.folders, QStringList({"My NES", "NES"}));
    EXPECT_EQ(getCoresBySystemId("nes").size(), 1);
    EXPECT_FALSE(getSystemByFolderName("zz").luxsync.sync);
}

TEST_F(Catalogue, ABrokenDownloadFallsBackToTheShippedFile) {
    addGame("nes", "Kept.nes");
    // The cases run from text cut off in the middle through a wrong top level and unusable ids,
    // such as "../nes", to fields of the wrong type. One bad part refuses the whole file.
    for (const QByteArray broken : {
             R"({"system": {"id": "ne)",
             R"([])",
             R"({"message": "Not Found"})",
             R"({"system": {"id": 7}})",
             R"({"system": {"id": ""}})",
             R"({"system": {"id": "../nes"}})",
             R"({"system": {"id": "a\\b"}})",
             R"({"system": {"id": "nes", "extensions": "nes"}})",
             R"({"system": {"id": "nes"}, "emulators": null})",
             R"({"system": {"id": "nes"}, "emulators": [{"platforms": {"linux": "run"}}]})",
         }) {
        downloadDefinition("nes.json", broken);
        loadAndSyncSystems();
        EXPECT_EQ(getSystemByFolderName("nes").shortName, "NES") << broken.data();
        // Reading the single document has to fall back in the same way as the sync.
        EXPECT_FALSE(JsonConfigService::loadDocument("nes.json").value()["emulators"].toArray().isEmpty());
        EXPECT_EQ(count("user_roms"), 1);
    }
}

TEST_F(Catalogue, AFileThatWouldTakeAKnownSystemAwayIsRefusedAndTheShippedOneStays) {
    const QString loved = addGame("nes", "Loved.nes", {{"is_favorite", 1}, {"play_time", 3600}});
    const QStringList shipped = getSystemByFolderName("nes").extensions;
    startLog();
    // Each file would rename "nes", leave it without extensions, or claim it from a file of
    // another name. Any of these could take the loved game away.
    const std::pair<const char*, QByteArray> files[] = {
        {"nes.json", R"({"system": {"id": "famicom", "extensions": ["nes"]}})"},
        {"nes.json", R"({"system": {"id": "nes", "name": "Bare"}})"},
        {"nes.json", R"({"system": {"id": "nes", "extensions": []}})"},
        {"NES.json", R"({"system": {"id": "nes"}})"},
        {"nes copy.json", R"({"system": {"id": "nes", "extensions": []}})"},
        {"famicom.json", R"({"system": {"id": "nes", "extensions": ["fds"]}})"},
    };
    for (const auto& [name, text] : files) {
        downloadDefinition(name, text);
        // Damage might not show until a scan or a later start, so each file goes through three
        // rounds of both.
        for (int restart = 0; restart < 3; ++restart) {
            reopen();
            const ScanRequest request{getSystemByFolderName("nes"),
                                      await(SqliteDatabaseService::getExistingSubdirectories({roms()}))};
            EXPECT_FALSE(await(SqliteDatabaseService::scanSystemRoms(request)).failed()) << name;
        }
        EXPECT_EQ(getSystemByFolderName("nes").extensions, shipped) << name;
        EXPECT_NE(getSystemByFolderName("nes").realName, "Bare") << name;
        EXPECT_EQ(count("app_systems WHERE id = 'famicom'"), 0) << name;
        EXPECT_EQ(texts("SELECT rom_path FROM user_roms WHERE is_favorite = 1 AND play_time = 3600"),
                  QStringList{loved})
            << name;
        const QString file = userData("systems/" + QString(name));
        // The refusal has to be a warning that gives the file's full path.
        EXPECT_TRUE(std::ranges::any_of(log().split('\n'), [&](const QString& line) {
            return line.contains("[W]") && line.contains(file);
        })) << name;
        // Leaves just the shipped file for the next case.
        QFile::remove(file);
    }
}

TEST_F(Catalogue, AReadingAheadServesOneSyncAndLogsItsRefusalsOnceTheLogIsOpen) {
    // Rewrites nes.json with another display name, which later tells which reading a sync has
    // used.
    const auto named = [this](const QByteArray& name) {
        downloadDefinition("nes.json", R"({"system": {"id": "nes", "name": ")" + name +
                                           R"(", "extensions": [".nes"]}, "emulators": []})");
    };
    // Claims "nes" from a file of another name, so that the reading has a refusal to report.
    downloadDefinition("famicom.json", R"({"system": {"id": "nes", "extensions": ["fds"]}})");
    named("Read ahead");
    {
        // The returned pointer owns the reading and has to live until the sync that is to take it.
        const std::shared_ptr<void> ahead = JsonConfigService::readSystemsAhead();
        // The start reads before its log file is open.
        QThreadPool::globalInstance()->waitForDone();
        startLog();
        // The reading is finished by now, so a sync that still gives "Read ahead" has used it and
        // not the file.
        named("Read later");
        loadAndSyncSystems();
        EXPECT_EQ(getSystemByFolderName("nes").realName, "Read ahead");
        EXPECT_TRUE(log().contains("Refused system definition " + userData("systems/famicom.json")));

        // Taken once: a later sync, as after a download of new definitions, reads the files again.
        loadAndSyncSystems();
        EXPECT_EQ(getSystemByFolderName("nes").realName, "Read later");
    }

    // With every worker busy, the sync does the reading itself rather than wait for one.
    {
        // No worker is free, so the reading cannot have begun when the file is rewritten below,
        // and the sync sees the new text.
        const HeldWorkers busy;
        const std::shared_ptr<void> ahead = JsonConfigService::readSystemsAhead();
        named("Read while busy");
        loadAndSyncSystems();
        EXPECT_EQ(getSystemByFolderName("nes").realName, "Read while busy");
    }

    // A reading that no sync took goes with its owner.
    {
        const std::shared_ptr<void> untaken = JsonConfigService::readSystemsAhead();
        QThreadPool::globalInstance()->waitForDone();
    }
    // Written after the untaken reading was dropped. A sync that found the old one would still
    // give "Read later" or "Read while busy".
    named("Read last");
    loadAndSyncSystems();
    EXPECT_EQ(getSystemByFolderName("nes").realName, "Read last");
}

TEST_F(Catalogue, OnlyACompleteReadingWithdrawsASystem) {
    syncToy(core("a"));
    addGame("toy", "Game.toy", {{"is_favorite", 1}});
    // A game of another system that uses an emulator of "toy", to show what happens to it when
    // "toy" goes.
    addGame("nes", "Borrower.nes", {{"app_emulator_unique_id", "toy.ra.a"}, {"app_emulator_os_id", 3}});

    // There is no shipped "toy" to fall back to, so this broken file leaves the reading incomplete
    // and the stored system stays.
    downloadDefinition("toy.json", "{");
    loadAndSyncSystems();
    EXPECT_EQ(getSystemByFolderName("toy").romCount, 1);

    QFile::remove(userData("systems/toy.json"));
    // With neither a download nor any shipped file in sight, nothing at all is read. That must not
    // count as the withdrawal of all systems.
    Assets::setRoot(path("no assets"));
    loadAndSyncSystems();
    EXPECT_EQ(count("user_roms"), 2);

    // The shipped files are back and "toy" is in none of them, so it goes with its game, even
    // though that is a favourite. The borrower stays and loses just its emulator.
    Assets::setRoot(sourcePath("assets"));
    loadAndSyncSystems();
    EXPECT_FALSE(SystemRepository::getSystemByFolderName("toy"));
    EXPECT_EQ(texts("SELECT filename FROM user_roms WHERE app_emulator_unique_id IS NULL"),
              QStringList{"Borrower.nes"});
    EXPECT_EQ(count("user_roms"), 1);
}

TEST_F(Catalogue, AFailedRebuildChangesNothing) {
    // Makes the inserts into app_emulators fail partway through the rebuild. The system row must
    // then be rolled back as well.
    refuse("INSERT ON app_emulators");
    EXPECT_THROW(syncToy(core("a")), SqliteError);
    EXPECT_EQ(count("app_systems WHERE id = 'toy'"), 0);
    EXPECT_FALSE(SystemRepository::getSystemByFolderName("toy"));
}

TEST_F(Catalogue, EachOperatingSystemGetsOneDefaultWhichStaysUntilItIsWithdrawn) {
    syncToy(core("a") + ',' + core("b"));
    // Both entries ask to be the default core, and the first one gets it on either system.
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "a.so"}));

    // 3 is the id of Linux here, so the choice changes "a.so" to "b.so" and leaves the Windows
    // default alone.
    setDefaultCore("toy", "toy.ra.b", 3);
    addGame("toy", "Game.toy");
    setRomEmulatorOverride("toy", "Game.toy", "toy.ra.b", 3);
    reopen();
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "b.so"}));
    EXPECT_EQ(count("user_roms WHERE app_emulator_unique_id = 'toy.ra.b'"), 1);

    // Withdrawing "b" undoes what pointed to it: the Linux default returns to "a", both override
    // columns of the game become null, and the stored configuration goes.
    syncToy(core("a"));
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "a.so"}));
    EXPECT_EQ(count("user_roms WHERE app_emulator_unique_id IS NULL AND app_emulator_os_id IS NULL"), 1);
    EXPECT_EQ(count("user_emulator_config"), 0);

    // This entry is skipped, which leaves nothing usable in a list that was not empty, so the two
    // rows from before stay. An empty list is taken at its word and clears them.
    syncToy(core("RetroArch64"));
    EXPECT_EQ(count("app_emulators WHERE system_id = 'toy'"), 2) << "every entry was skipped";
    syncToy("");
    EXPECT_EQ(count("app_emulators WHERE system_id = 'toy'"), 0);
}

// A library scanned under an older release holds that release's defaults. Only the player's choice is
// theirs to keep; a default they never touched must follow the definitions, or an upgrade that moves a
// system to an emulator the machine really has still starts the old, missing one.
TEST_F(Catalogue, ADefaultThePlayerNeverChoseFollowsTheDefinitionsAndAChosenOneStays) {
    // Begins with a comma because it is appended to other entries. Its default is set for Linux
    // alone.
    const QByteArray linuxB = R"(,
        {"name": "B", "unique_id": "toy.ra.b", "platforms": {
            "linux": {"executable": "retroarch", "args": "-L b.so x", "default": true}}})";
    syncToy(core("a") + ',' + core("c"));
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "a.so"}));

    // Nobody has chosen "a.so", so the Linux default moves to the newly marked "b.so".
    syncToy(core("a") + ',' + core("c") + linuxB);
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "b.so"}));
    EXPECT_EQ(getDefaultEmulatorForSystem("toy", OperatingSystem::Linux)->uniqueId, "toy.ra.b");

    // From here on the default is the player's own, and it has to outlast both a sync with "b"
    // still marked and a restart.
    setDefaultCore("toy", "toy.ra.c", 3);
    syncToy(core("a") + ',' + core("c") + linuxB);
    reopen();
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "c.so"}));
}

TEST_F(Catalogue, APlatformThatNamesItsOwnDefaultOverridesTheEntryThere) {
    const QByteArray linuxOnly = R"(
        {"name": "B", "unique_id": "toy.ra.b", "platforms": {
            "linux": {"executable": "retroarch", "args": "-L b.so x", "default": true}}},
        {"name": "S", "unique_id": "toy.s", "platforms": {"linux": {"executable": "s", "args": "x"}}})";
    // "a" claims the default for all its platforms, but the mark inside b's Linux part is more
    // specific and wins there.
    syncToy(core("a") + ',' + linuxOnly);
    EXPECT_EQ(toyDefaults(), QStringList({"a.dll", "b.so"}));
    // The core flag has to move along with the default: "1a.dll" is Windows with a.dll and "3b.so"
    // is Linux with b.so.
    EXPECT_EQ(
        texts("SELECT os_id || core_filename FROM app_emulators WHERE system_id = 'toy' AND is_default_core "
              "ORDER BY 1"),
        QStringList({"1a.dll", "3b.so"}));
}

TEST_F(Catalogue, AndroidEntriesGiveTheirPackageAndCore) {
    // Package and core come from separate fields for A and from the launch arguments for B. Of A's
    // two LIBRETRO values the later one counts. The package name decides between "(64-bit)" and
    // "(32-bit)".
    syncToy(R"(
        {"name": "A", "unique_id": "a", "default_core": true, "platforms": {"android": {
            "package": "com.retroarch.aarch64",
            "extras": [{"key": "LIBRETRO", "value": "old.so"}, {"key": "LIBRETRO", "value": "a.so"}]}}},
        {"name": "B", "unique_id": "b", "platforms": {"android": {
            "launch_arguments": "-n com.retroarch.ra32/.Main --ES libretro \"b.so\""}}},
        {"name": "C", "unique_id": "c", "default_standalone": true, "platforms": {"android": {"package": "org.c"}}})");
    // The three digits are is_standalone, is_default and is_default_core. A is the default core at
    // 001, yet the one default goes to the standalone C at 110.
    EXPECT_EQ(texts(R"sql(
        SELECT printf('%s|%s|%d%d%d', name, core_filename, is_standalone, is_default, is_default_core)
        FROM app_emulators WHERE system_id = 'toy' ORDER BY 1)sql"),
              QStringList({"A (64-bit)|a.so|001", "B (32-bit)|b.so|000", "C||110"}));
}

TEST_F(Catalogue, LookupPrefersAnOwnNameAndCarriesTheUsersSettings) {
    // The folder "toy" is listed here on purpose: a lookup has to prefer the system whose own id
    // is "toy".
    downloadDefinition("2600.json",
                       R"({"system": {"id": "2600", "extensions": ["a26"], "folders": ["toy", "Ünique"]}})");
    syncToy("");
    setSystemHideLogo("toy", true);
    // A null setting reads as its default, which hides the extension, while a stored 0 is a real
    // choice and shows the brackets.
    db().execute("UPDATE user_system_settings SET hide_extension = NULL, hide_brackets = 0");

    const SystemModel toy = getSystemByFolderName("TOY");
    EXPECT_EQ(toy.id, "toy");
    EXPECT_TRUE(toy.hideLogo && toy.hideExtension && !toy.hideBrackets && !toy.preferFileName);
    // Case is ignored beyond ASCII as well, and the next lookup shows that spaces are too.
    EXPECT_EQ(getSystemByFolderName("üNIQUE").id, "2600");
    EXPECT_EQ(getSystemByFolderName("T oy").id, "toy");
    // The percent sign is an ordinary character here and not a wildcard that would match some
    // system.
    EXPECT_THAT([] { (void)getSystemByFolderName("%"); },
                testing::ThrowsMessage<Error>(testing::StrEq("System not found: %")));
}

TEST_F(Catalogue, AnEmptyCatalogueFillsItself) {
    // With the table emptied, merely asking for the systems has to bring the definitions back in.
    db().remove("app_systems");
    EXPECT_GT(SystemRepository::getAllSystems().size(), 100);
    EXPECT_TRUE(getSystemExtensionsMap()["nes"].contains("nes"));
}

} // namespace
} // namespace lb::test
