/*
 * Checks the records behind the settings: the app configuration, emulator definitions, catalogue
 * rows and standalone emulators. The inputs mix integers, booleans and text for the same kind of
 * value, and the cases pin down which of these each field accepts. They also tell a value that is
 * absent from one that is false or empty. One case needs real files, since a standalone emulator
 * counts as installed by what is on disk.
 */
#include "models/config_model.h"
#include "models/core_emulator_model.h"
#include "models/standalone_emulator_model.h"
#include "models/system_configuration.h"
#include "support/json_row.h"
#include "support/test_support.h"

namespace lb::test {

TEST(ConfigModel, DockAlwaysHasFiveSlots) {
    // The list may come as JSON text or as a string list. Anything else gives five empty slots. A
    // null keeps its place as an empty slot, so "x", null, 3 becomes "x,,3,,"; seven entries are
    // cut to five.
    const std::pair<QVariant, QString> cases[] = {
        {{}, ",,,,"},
        {"not json", ",,,,"},
        {R"({"a": 1})", ",,,,"},
        {R"(["x", null, 3])", "x,,3,,"},
        {"[1,2,3,4,5,6,7]", "1,2,3,4,5"},
        {QStringList{"a"}, "a,,,,"},
    };
    for (const auto& [stored, apps] : cases)
        EXPECT_EQ(ConfigModel::normalizeDock(stored).join(','), apps);
}

TEST(ConfigModel, WritesOnlyTheTimesAndIdsItHas) {
    ConfigModel config{.emulators = {{"RetroArch", {.name = "RetroArch", .path = "/bin/retroarch"}}}};
    EXPECT_FALSE(config.toJson().contains("lastScan"));
    // The emulator's name is written as the map's key and not repeated inside. The keys come out
    // sorted, as a QVariantMap keeps them.
    EXPECT_EQ(config.toJson()["emulators"].toMap()["RetroArch"].toMap().keys().join(' '),
              "detected lastDetection path");
    config.lastScan = QDateTime({2026, 1, 2}, {3, 4});
    EXPECT_EQ(textOf(config.toJson()["lastScan"]), "2026-01-02T03:04:00.000");
}

TEST(EmulatorRecords, DefinitionEntry) {
    const auto entry =
        EmulatorDefinition::fromJson(jsonRow(R"({"unique_id": "a", "uniqueId": "b", "platforms": [],
        "default_core": 1, "default_standalone": "True", "is_ra_compatible": 1})"));
    EXPECT_EQ(entry.uniqueId, "a");
    EXPECT_TRUE(entry.platforms.isEmpty());
    // The integer 1 doesn't switch this field on, though it does so for `is_ra_compatible` in the
    // same row.
    EXPECT_FALSE(entry.defaultCore);
    EXPECT_TRUE(entry.defaultStandalone);
    EXPECT_TRUE(entry.isRaCompatible);
    // A false under the longer key is an answer, not a gap, so the second key isn't consulted.
    EXPECT_FALSE(
        EmulatorDefinition::fromJson({{"is_retroachievements_compatible", false}, {"is_ra_compatible", true}})
            .isRaCompatible);
}

TEST(EmulatorRecords, CatalogueRowReadsBackByColumn) {
    const auto core = CoreEmulatorModel::fromMap(
        jsonRow(R"({"os_id": "3", "is_default": "1", "is_standalone": 2, "is_installed": true})"));
    // Columns are looked up by name and show the value as it was read, not as it came: 2 is no
    // valid flag and reads back as 0. A column the row never had is null.
    EXPECT_EQ(textOf(core["os_id"]), "3");
    EXPECT_EQ(textOf(core["is_default"]), "1");
    EXPECT_EQ(textOf(core["is_standalone"]), "0");
    EXPECT_EQ(textOf(core["is_installed"]), "true");
    EXPECT_TRUE(isNull(core["emulator_path"]));

    // Only the query's own integer or boolean says installed.
    const std::pair<QVariant, bool> installed[] = {{1, true}, {true, true}, {"1", false}, {"true", false}};
    for (const auto& [value, expected] : installed)
        EXPECT_EQ(CoreEmulatorModel::fromMap({{"is_installed", value}}).isInstalled, expected)
            << textOf(value);
}

TEST(EmulatorRecords, StandalonesDifferByIdentifierAndNeedAFileToBeInstalled) {
    const Sandbox sandbox;
    const auto first = StandaloneEmulatorModel::fromMap(
        {{"unique_identifier", "a"}, {"emulator_path", sandbox.write("bin/a")}, {"is_user_default", 0}});
    // The path is the folder that holds the first emulator's file, so it exists but is no file. It
    // relies on the first record having written bin/a already.
    const auto second = StandaloneEmulatorModel::fromMap(
        {{"unique_identifier", "b"}, {"emulator_path", sandbox.path("bin")}});
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == StandaloneEmulatorModel{.uniqueIdentifier = "a"});
    EXPECT_TRUE(first.isInstalled());
    EXPECT_FALSE(second.isInstalled());
    EXPECT_EQ(first.isUserDefault, false);
    // An absent column stays distinct from a stored 0: no choice made, as against a choice of no.
    EXPECT_EQ(second.isUserDefault, std::nullopt);
}

} // namespace lb::test
