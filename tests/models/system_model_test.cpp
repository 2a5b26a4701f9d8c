/*
 * Checks the records that describe a system: how they are read from rows or definitions, written
 * back, compared and shown. The same field may arrive under a column name or a definition key, and
 * the cases fix which one wins. A round trip over a fully altered record guards against fields
 * that get lost between fromJson and toJson. The rest covers colours, the folder name taken from
 * an icon, and equality, on which sets of systems depend.
 */
#include "base/error.h"
#include "models/system_info.h"
#include "support/json_row.h"
#include "support/test_support.h"

namespace lb::test {

TEST(SystemModel, ColumnsComeBeforeDefinitionKeysUnlessNull) {
    const auto system = SystemModel::fromJson(jsonRow(R"({
        "folder_name": "nes", "folderName": "other", "real_name": null, "realName": "NES", "ra_id": 7,
        "screenscraper_id": "abc", "romCount": "12", "system_type": "console",
        "custom_background_path": null, "custom_grid_logo": "a.png"})"));
    EXPECT_EQ(system.folderName, "nes");
    // A null column counts as absent, so the definition key fills in. `folder_name` has a value
    // and therefore wins over `folderName`.
    EXPECT_EQ(system.realName, "NES");
    EXPECT_EQ(system.raId, "7");
    EXPECT_EQ(system.screenscraperId, std::nullopt);
    EXPECT_EQ(system.romCount, 12);
    EXPECT_EQ(system.type, "console");
    EXPECT_EQ(system.customBackgroundPath, "a.png");

    // An empty folder name is a gap as well, filled by the first entry of `folders`.
    EXPECT_EQ(SystemModel::fromJson(jsonRow(R"({"folder_name": "", "folders": ["fc", "x"]})")).folderName,
              "fc");
}

TEST(SystemModel, SwitchesAndFlagsFollowTheirOwnRules) {
    struct Case {
        QVariant value;
        bool asFlag, asSwitchOnByDefault, asSwitchOffByDefault;
    };
    // Null gives a switch its default and a flag false. "TRUE" sets a flag but turns both switches
    // off, even the one that is on by default. The integer 2 is false for all three.
    const Case cases[] = {
        {{}, false, true, false}, {1, true, true, true},        {"1", true, true, true},
        {true, true, true, true}, {0, false, false, false},     {"TRUE", true, false, false},
        {2, false, false, false}, {false, false, false, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(textOf(each.value, "null"));
        const auto system = SystemModel::fromJson(
            {{"detected", each.value}, {"recursive_scan", each.value}, {"hide_logo", each.value}});
        EXPECT_EQ(system.detected, each.asFlag);
        EXPECT_EQ(system.recursiveScan, each.asSwitchOnByDefault);
        EXPECT_EQ(system.hideLogo, each.asSwitchOffByDefault);
    }
}

TEST(SystemModel, ReadsBackWhatItWrote) {
    Row written = SystemModel().toJson();
    // Every boolean is flipped and every other value becomes its own key, so a field that is
    // dropped or swapped with another shows up in the comparison below.
    for (const auto& [key, value] : written.asKeyValueRange())
        value = value.typeId() == QMetaType::Bool ? QVariant(!value.toBool()) : QVariant(key);
    // These fields need numbers or lists, so the key names put in above would be turned away or
    // refused.
    written.insert(
        jsonRow(R"({"screenscraperId": 3, "romCount": 4, "extensions": ["nes"], "folders": ["fc"]})"));
    // One folder given as plain text becomes a list of one, and the 2 in the list becomes text.
    const auto sync = LuxSyncConfig::fromJson(
        jsonRow(R"({"sync": 0, "windows_sync_folder": "one", "linux_sync_folder": ["a", 2]})"));
    written["luxsync"] = sync.toJson();

    const auto system = SystemModel::fromJson(written);
    EXPECT_EQ(system.luxsync,
              (LuxSyncConfig{.sync = false, .windowsSyncFolder = {"one"}, .linuxSyncFolder = {"a", "2"}}));
    // Values are compared as text, so a number that comes back as a string still passes.
    for (const auto& [key, value] : system.toJson().toStdMap())
        EXPECT_EQ(textOf(value), textOf(written[key])) << key;
    EXPECT_EQ(system.toString(), "SystemModel(id: id, folderName: folderName, realName: realName, "
                                 "imageVersion: 0, extensions: [nes], folders: [fc])");
}

TEST(SystemModel, RefusesMisshapenListsAndSyncSettings) {
    for (const char* key : {"folders", "extensions", "luxsync"})
        EXPECT_THROW((void)SystemModel::fromJson({{key, "text"}}), Error) << key;
}

TEST(SystemModel, Colours) {
    // Six digits get full opacity, while eight carry their own alpha in front. "#FFF" isn't the
    // web shorthand for white: it is read as the number 0xFFF, with alpha 0. Colour names and the
    // 0x prefix fall back to the default colour.
    const std::pair<QString, QRgb> cases[] = {{"#FF0000", 0xFFFF0000},
                                              {"80FF0000", 0x80FF0000},
                                              {"#FFF", 0x00000FFF},
                                              {"blue", 0xFF2697FF},
                                              {"0xFF0000", 0xFF2697FF}};
    for (const auto& [text, rgba] : cases)
        EXPECT_EQ(SystemModel{.color = text}.colorAsColor().rgba(), rgba) << text;
    // This colour has no fallback: missing or unreadable text gives nothing, and the caller must
    // handle that.
    EXPECT_EQ(SystemInfo().color1AsColor(), std::nullopt);
    EXPECT_EQ(SystemInfo{.color1 = "0x80FF0000"}.color1AsColor(), std::nullopt);
    EXPECT_EQ(SystemInfo{.color1 = "#80FF0000"}.color1AsColor()->rgba(), 0x80FF0000);
}

TEST(SystemModel, ImagesGoByTheIconsName) {
    // Only the first icon yields a name, "sega-cd", by dropping the path and "-icon.png". The
    // others keep the folder name, even where the icon's file name holds "nes".
    const std::tuple<QString, QString, QString> cases[] = {
        {"scd", "assets/images/systems/sega-cd-icon.png", "sega-cd"},
        {"fc", "nes-icon.png", "fc"},
        {"fc", "my-images/nes.png", "fc"},
        {"all", "images/every-icon.png", "all"},
    };
    for (const auto& [folder, icon, primary] : cases)
        EXPECT_EQ((SystemModel{.folderName = folder, .iconImage = icon}).primaryFolderName(), primary);
}

TEST(SystemModel, NewPicturesMakeADifferentRecordButNewNamesDoNot) {
    const SystemModel system{.folderName = "nes", .realName = "NES", .extensions = {"nes"}};
    SystemModel copy{.folderName = "nes", .realName = "Famicom", .extensions = {"fds"}};
    // The lookup succeeds despite another real name and other extensions, so neither may enter the
    // hash.
    EXPECT_TRUE(QSet{system}.contains(copy));
    // The version is part of equality, so that a changed picture isn't mistaken for the record
    // already held.
    ++copy.imageVersion;
    EXPECT_FALSE(system == copy);
}

} // namespace lb::test
