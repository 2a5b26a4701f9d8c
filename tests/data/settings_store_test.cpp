/*
 * Checks how settings travel between the config model and the database tables behind it. A typical
 * test writes raw columns or single settings, loads a ConfigModel, saves it back and compares what
 * the tables then hold. Some columns have writers of their own, and saving the whole model has to
 * leave these alone. The last tests cover what is stored per system: custom images, hidden marks
 * and detection.
 */
#include "data/detected_systems.h"
#include "data/emulator_choice.h"
#include "data/emulator_queries.h"
#include "data/sqlite_config_service.h"
#include "data/system_settings.h"
#include "data/user_config.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using namespace SqliteService;
using SqliteConfigService::loadConfig;
using SqliteConfigService::saveConfig;

class SettingsStore : public testing::Test, protected TestLibrary {};

TEST_F(SettingsStore, NoRowReadsLikeARowOfColumnDefaults) {
    const ConfigModel withoutRow = loadConfig();
    EXPECT_EQ(withoutRow.appLanguage, "en");
    EXPECT_EQ(getPaletteName(), "system");

    updateRAUser("someone");
    EXPECT_TRUE(loadConfig() == withoutRow);
}

TEST_F(SettingsStore, EveryColumnSurvivesLoadingAndSaving) {
    // A value of its own in every column, so that a column left out or mixed up shows.
    saveUserConfig({{"last_scan", "2026-01-02T03:04:05.678"}, {"dock_apps", R"(["a","","c","",""])"}});
    const Row defaults = *getUserConfig();
    for (const auto& [column, value] : defaults.asKeyValueRange()) {
        // A column's own name is no valid time or JSON list, so last_scan and dock_apps keep the
        // values saved above.
        if (QStringList{"id", "last_scan", "dock_apps"}.contains(column))
            continue;
        // The result differs from any whole-number default: 0 becomes 1, 1 becomes 0, 5 becomes 4.
        const bool isNumber = value.typeId() == QMetaType::LongLong;
        saveUserConfig({{column, isNumber ? QVariant(qAbs(value.toInt() - 1)) : QVariant(column)}});
    }
    // The empty entry is dropped, while paths that differ only in case both stay.
    saveUserRomFolders({"/z's", "", "/ゲーム", "/Z's"});
    Row expected = *getUserConfig();
    const ConfigModel config = loadConfig();
    EXPECT_EQ(config.paletteName, "palette_name");

    db().execute("DELETE FROM user_config; DELETE FROM user_rom_folders");
    saveConfig(config);
    // saveConfig does not write these columns, so in the new row they read as defaults again.
    for (const char* ownWriter :
         {"palette_name", "ra_user", "active_theme", "systems_version", "lanternbay_app_version"})
        expected[ownWriter] = defaults[ownWriter];
    for (const auto& [column, value] : expected.asKeyValueRange())
        EXPECT_EQ(textOf(getUserConfig()->value(column)), textOf(value)) << column;
    EXPECT_EQ(getUserRomFolders(), QStringList({"/z's", "/ゲーム", "/Z's"}));
}

TEST_F(SettingsStore, OddValuesLoadAsSaneOnes) {
    // Numbers are limited per column: 9 dock slots become 5 and a dim level of -5 becomes 0, but a
    // delay of 42 stays. A switch set to 2 reads as off, the text "true" as on.
    saveUserConfig({{"last_scan", "yesterday"},
                    {"sfx_enabled", 2},
                    {"video_sound", "true"},
                    {"dock_slot_count", 9},
                    {"now_playing_dim_level", -5},
                    {"now_playing_dim_delay", 42},
                    {"app_language", {}}});
    saveDetectedEmulatorPath("RetroArch", "/retroarch");
    db().execute("UPDATE user_emulator_config SET updated_at = 'never'");

    const ConfigModel config = loadConfig();
    EXPECT_FALSE(config.loadFailed || config.lastScan.isValid() || config.sfxEnabled);
    EXPECT_TRUE(config.videoSound);
    EXPECT_EQ(config.dockSlotCount, 5);
    EXPECT_EQ(config.nowPlayingDimLevel, 0);
    EXPECT_EQ(config.nowPlayingDimDelay, 42);
    EXPECT_EQ(config.appLanguage, "en");
}

TEST_F(SettingsStore, SavingLeavesWhatOthersWroteSinceTheLoad) {
    saveDetectedEmulatorPath("RetroArch", "/old");
    // Loaded before the three writes below, so this model holds the old path, the old palette and
    // no scan time.
    const ConfigModel config = loadConfig();
    saveDetectedEmulatorPath("RetroArch", "/new");
    updatePaletteName("dusk");
    saveUserConfig({{"last_scan", "2026-01-02T03:04:05.678"}});

    saveConfig(config);
    EXPECT_EQ(EmulatorRepository::getRetroArchExecutablePath(), "/new");
    EXPECT_EQ(getPaletteName(), "dusk");
    EXPECT_TRUE(loadConfig().lastScan.isValid());
}

TEST_F(SettingsStore, NeitherAFailedLoadNorAFailedSaveCostsTheSettings) {
    const ConfigModel stored{.romFolders = {"/roms"}, .appLanguage = "ja"};
    saveConfig(stored);

    // Without this table the load fails and gives a fallback, which saveConfig must refuse or it
    // would replace the stored settings.
    db().execute("ALTER TABLE user_detected_systems RENAME TO away");
    const ConfigModel fallback = loadConfig();
    db().execute("ALTER TABLE away RENAME TO user_detected_systems");
    EXPECT_THROW(saveConfig(fallback), Error);
    // A repeated folder fails the save, and both the stored folders and the language must survive
    // that.
    EXPECT_THROW(saveConfig({.romFolders = {"/twice", "/twice"}}), SqliteError);
    EXPECT_TRUE(loadConfig() == stored);
}

TEST_F(SettingsStore, ASystemsSettingsChangeOneAtATime) {
    EXPECT_TRUE(getSystemSettings("nes").isEmpty());
    setSystemCustomImages("nes", "/back.png", "/logo.png");
    setSystemRecursiveScan("nes", false);
    // std::nullopt leaves the background as it is, while a null QString stores an empty logo path,
    // not NULL.
    setSystemCustomImages("nes", std::nullopt, QString());

    EXPECT_EQ(
        count("user_system_settings WHERE custom_background_path = '/back.png' AND custom_logo_path = '' "
              "AND recursive_scan = 0 AND hide_extension = 1 AND hide_logo = 0"),
        1);
}

TEST_F(SettingsStore, DetectedSystemsKeepTheirHiddenMarkUnderTheSameName) {
    updateDetectedSystems({"SNES", "ps1", "no such system"});
    setSystemHidden("SNES", true);
    setSystemHidden("ps1", true);
    // psx is now found as PlayStation instead of ps1 and loses its mark; SNES keeps both name and
    // mark.
    updateDetectedSystems({"SNES", "PlayStation"});
    addDetectedSystem("snes", "ignored");

    EXPECT_EQ(getHiddenSystems(), QSet<QString>{"SNES"});
    EXPECT_EQ(loadConfig().detectedSystems, QStringList({"psx", "snes"}));
}

TEST_F(SettingsStore, GamesAndFavouritesMakeASystemCountAsDetected) {
    const auto detected = [] {
        QSet<QString> names;
        for (const SystemModel& system : SystemRepository::getDetectedSystems())
            names.insert(system.folderName);
        return names;
    };
    addDetectedSystem("android", "android");
    // This favourite adds no favorites system, while the one in nes below does. android has no
    // games and stays out.
    addGame("music", "Song.mp3", {{"is_favorite", 1}});
    EXPECT_EQ(detected(), QSet<QString>{"music"});

    addGame("nes", "Game.nes", {{"is_favorite", 1}});
    EXPECT_EQ(detected(), QSet<QString>({"music", "nes", "favorites"}));
}

} // namespace
} // namespace lb::test
