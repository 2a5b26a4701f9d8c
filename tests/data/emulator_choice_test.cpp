/*
 * Checks which emulator counts as a system's default and which ones count as installed. A default
 * can be marked in two places, is_default in the emulator table and is_user_default in the user's
 * configuration, and the tests ensure that the setters, a reopening and the lookup agree on one.
 * They work on the catalogue that a new library contains, so the expected ids depend on its
 * entries.
 */
#include "data/emulator_choice.h"

#include "data/emulator_queries.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using namespace SqliteService;

constexpr int kLinux = static_cast<int>(OperatingSystem::Linux);

class EmulatorChoice : public testing::Test, protected TestLibrary {
protected:
    // Dereferences the result unchecked, so it is for systems that have an emulator.
    static QString defaultOf(const QString& systemId) {
        return getDefaultEmulatorForSystem(systemId)->uniqueId;
    }

    /// The emulators that carry either of the two marks of a default.
    static QStringList marked(const QString& systemId) {
        // The left join keeps emulators without a user row. Their is_user_default is NULL, so
        // is_default alone decides.
        Statement ids = db().prepare(R"sql(
            SELECT unique_identifier FROM app_emulators
            LEFT JOIN user_emulator_config ON emulator_unique_id = unique_identifier
            WHERE system_id = ? AND os_id = ? AND (is_default OR is_user_default))sql");
        return ids.bind(systemId, kLinux).texts();
    }
};

TEST_F(EmulatorChoice, TheLastChoiceIsTheOnlyDefaultAlsoAfterARestart) {
    // The order matters, as each choice has to clear the one before: core to core, core to
    // standalone, standalone to standalone, and back to a core.
    const std::pair<QString, QString> choices[] = {
        {"nes", "nes.ra.fceumm"},       {"nes", "nes.ra.quicknes"}, {"nes", "nes.standalone.mesen"},
        {"nes", "nes.standalone.ares"}, {"nes", "nes.ra.mesen"},    {"psx", "psx.standalone.duckstation"},
    };
    for (const auto& [system, id] : choices) {
        id.contains(".ra.") ? setDefaultCore(system, id, kLinux) : setDefaultStandaloneEmulator(system, id);
        EXPECT_EQ(marked(system), QStringList{id});
        reopen();
        EXPECT_EQ(marked(system), QStringList{id});
        EXPECT_EQ(defaultOf(system), id);
    }
}

TEST_F(EmulatorChoice, OpeningSettlesTwoDefaultsOrNone) {
    db().execute(R"sql(
        INSERT INTO user_emulator_config (emulator_unique_id, emulator_path, is_user_default)
        VALUES ('nes.standalone.ares', '', 1), ('psx.standalone.duckstation', '', 1))sql");
    // Read before the marks are cleared, as the reopening must restore this same emulator.
    const QString snesDefault = defaultOf("snes");
    db().execute("UPDATE app_emulators SET is_default = 0 WHERE system_id = 'snes'");
    closeDatabase();

    EXPECT_EQ(marked("nes"), QStringList{"nes.standalone.ares"});
    EXPECT_EQ(marked("psx"), QStringList{"psx.ra.mednafen_psx"});
    EXPECT_EQ(marked("snes"), QStringList{snesDefault});
}

TEST_F(EmulatorChoice, WithoutAnyMarkTheFirstCoreByNameIsTheDefault) {
    // The database is not reopened, so nothing settles the marks and the lookup itself has to fall
    // back.
    db().execute("UPDATE app_emulators SET is_default = 0");
    EXPECT_EQ(defaultOf("nes"), "nes.ra.fceumm");
    EXPECT_FALSE(getDefaultEmulatorForSystem("favorites"));
}

TEST_F(EmulatorChoice, ChoosingACoreDoesNotHideAStoredPath) {
    EXPECT_EQ(EmulatorRepository::getRetroArchExecutablePath(), "");
    saveDetectedEmulatorPath("RetroArch", "/opt/it's/retroarch");
    saveDetectedEmulatorPath("Mesen Standalone", "/opt/Mesen");
    // Comes after the paths are saved, to show that they can still be found once a core is chosen.
    setDefaultCore("nes", "nes.ra.mesen", kLinux);

    EXPECT_EQ(EmulatorRepository::getRetroArchExecutablePath(), "/opt/it's/retroarch");
    EXPECT_EQ(EmulatorRepository::getEmulatorPath("%mesen%", "%Mesen%"), "/opt/Mesen");
    const auto detected = getUserDetectedEmulators();
    EXPECT_EQ(detected.keys(), QStringList({"Mesen Standalone", "RetroArch"}));
    EXPECT_EQ(detected["RetroArch"].uniqueId, "ra");
}

TEST_F(EmulatorChoice, AConfiguredStandaloneBecomesTheDefaultAndCountsAsInstalled) {
    EXPECT_EQ(getEmulatorsForSystemCurrentOs("nes").first().uniqueId, "nes.ra.nestopia");
    // Storing a path is enough to make the emulator the default, with no separate choice.
    setStandaloneEmulatorPath("nes.standalone.ares", "/opt/ares");

    EXPECT_EQ(defaultOf("nes"), "nes.standalone.ares");
    for (const CoreEmulatorModel& emulator : getEmulatorsForSystemCurrentOs("nes"))
        EXPECT_EQ(emulator.isInstalled, emulator.uniqueId == "nes.standalone.ares");
    for (const Row& row : getStandaloneEmulatorsBySystemId("nes"))
        EXPECT_EQ(isNull(row["emulator_path"]), row["unique_identifier"] != "nes.standalone.ares");
    // This list reports the cores as installed, although the list above, with no RetroArch path
    // stored, does not.
    for (const CoreEmulatorModel& core : getCoresBySystemId("nes"))
        EXPECT_TRUE(core.isInstalled && !core.isStandalone && core.osId == kLinux);
}

} // namespace
} // namespace lb::test
