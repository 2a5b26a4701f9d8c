/*
 * Checks how RetroArchConfigService turns the text of a retroarch.cfg into folders and how it
 * finds that file. The first test passes the operating system to parseConfig, so Linux and Windows
 * rules are both checked on one machine. The second asks a service for its merged config before
 * and after a file appears.
 */
#include "library/retroarch_config_service.h"

#include "base/error.h"
#include "data/emulator_choice.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using enum OperatingSystem;

TEST(RetroArchConfig, ReadsAFolderAsRetroArchMeansIt) {
    const Sandbox sandbox;
    // Only the first equals sign splits a line, so /saves/a=b stays whole. A leading colon leads
    // to emu, where the config file lies. A later line replaces an earlier one: default after
    // /saves gives an empty folder.
    const std::pair<QByteArray, QString> cases[] = {
        {R"(savefile_directory = "/saves/a=b")", "/saves/a=b"},
        {"  savefile_directory='/saves'  \r\n# savefile_directory = /other", "/saves"},
        {R"(savefile_directory = ":\saves")", sandbox.path("emu/saves")},
        {R"(savefile_directory = "~/saves")", sandbox.path("home/saves")},
        {"savefile_directory = /saves\nsavefile_directory = \"default\"", ""},
        {R"(savefile_directory = "")", ""},
        {"savefile_directory", ""},
    };
    for (const auto& [text, folder] : cases)
        EXPECT_EQ(RetroArchConfigService::parseConfig(sandbox.write("emu/retroarch.cfg", text), Linux)
                      .savefileDirectory,
                  folder);

    const RetroArchConfig config = RetroArchConfigService::parseConfig(
        sandbox.write("emu/retroarch.cfg", "system_directory = ~/bios\nsavestate_directory = D:\\states"),
        Windows);
    // Under Windows the leading ~ stays as it is written.
    EXPECT_EQ(config.systemDirectory, "~/bios");
    EXPECT_EQ(config.savestateDirectory, "D:\\states");
    EXPECT_THROW(std::ignore = RetroArchConfigService::parseConfig(sandbox.path("none.cfg")), Error);
}

TEST(RetroArchConfig, SearchesUntilItFindsAFileAndThenKeepsIt) {
    const TestLibrary library;
    qputenv("APPDATA", library.path("roaming").toUtf8());
    const std::pair<OperatingSystem, QString> usualPlaces[] = {
        {Linux, "home/.config/retroarch/retroarch.cfg"}, {Windows, "roaming/RetroArch/retroarch.cfg"}};
    for (const auto& [os, place] : usualPlaces) {
        RetroArchConfigService service(os);
        // A search without a result is not kept, so the same service finds the file written next.
        // From then on it holds /first.
        EXPECT_EQ(service.getMergedConfig().configPath, "");
        library.write(place, "system_directory = /first");
        EXPECT_EQ(service.getMergedConfig().systemDirectory, "/first");
        library.write(place, "system_directory = /second");
        EXPECT_EQ(service.getMergedConfig().systemDirectory, "/first");
    }

    SqliteService::saveDetectedEmulatorPath("RetroArch", library.write("portable/retroarch"));
    const QString besideIt = library.write("portable/retroarch.cfg");
    // The files from the loop still exist, yet the one beside the detected emulator is chosen.
    EXPECT_EQ(RetroArchConfigService().getMergedConfig().configPath, besideIt);
}

} // namespace
} // namespace lb::test
