/*
 * Covers the way from a system's JSON definition to an executable and its arguments. The helpers
 * build small definitions in memory and hand them to getLaunchCommand together with a game and an
 * operating system, so Windows rules are tested on any host. Just the last test touches files,
 * inside a Sandbox, to see which copy of a definition loadSystemConfig takes.
 */
#include "library/launcher_service.h"

#include "base/error.h"
#include "base/files.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using namespace LauncherService;
using enum OperatingSystem;

// The members are spliced in as text. A typing mistake in them gives an empty object, since
// fromJson does not throw.
QJsonObject definitionWith(const QString& members) {
    return QJsonDocument::fromJson((R"({"system": {"id": "toy"}, )" + members + '}').toUtf8()).object();
}

// The one emulator is filed under the platform that is then asked for, and the empty id lets it be
// picked as the first in the list.
QStringList argumentsFor(const QString& args, const GameModel& game, OperatingSystem os = Linux) {
    const QJsonObject emulator{{"platforms", QJsonObject{{osName(os), QJsonObject{{"args", args}}}}}};
    QJsonObject definition = definitionWith(R"("emulators": [])");
    definition["emulators"] = QJsonArray{emulator};
    return getLaunchCommand(definition, "toy", game, {}, os).value().arguments;
}

TEST(LauncherService, EachSplitterKeepsItsOwnRules) {
    // In a definition a quote begins a new argument, so --rom="a b" gives two, and an empty pair
    // of quotes counts as one. For a standalone emulator quotes merely join text, tabs and line
    // breaks do not split, and an unclosed quote runs to the end.
    const struct {
        QString text;
        QStringList definition;
        QStringList standalone;
    } cases[] = {
        {R"(-f   "two words" last)", {"-f", "two words", "last"}, {"-f", "two words", "last"}},
        {R"(a "" b)", {"a", "", "b"}, {"a", "b"}},
        {R"(--rom="a b")", {"--rom=", "a b"}, {"--rom=a b"}},
        {"a\tb\nc", {"a", "b", "c"}, {"a\tb\nc"}},
        {R"(a "b c)", {"a", "b", "c"}, {"a", "b c"}},
    };
    for (const auto& [text, definition, standalone] : cases) {
        EXPECT_EQ(splitArgs(text), definition) << text;
        EXPECT_EQ(parseCommandArguments(text), standalone) << text;
    }
}

TEST(LauncherService, NoFileNameOrIdAddsOrChangesAnArgument) {
    const GameModel game{.romPath = "/roms/a\" --evil\t{tags.gog} {file.uri}.nes",
                         .titleId = "1 --evil {file.path}"};
    // The values hold spaces, a quote and further placeholders. They must go in after splitting
    // and must not be expanded again, or a file name could add arguments. An unknown placeholder
    // such as {other} stays as text.
    EXPECT_EQ(
        argumentsFor(R"({file.path} "{file.path}" --rom={file.path} -id {tags.gog} {other})", game),
        (QStringList{game.romPath, game.romPath, "--rom=" + game.romPath, "-id", game.titleId, "{other}"}));

    // An empty id leaves the placeholder standing. So does one that begins with a dash, which the
    // emulator would otherwise read as an option.
    EXPECT_EQ(argumentsFor("{tags.steamappid}", {}), QStringList{"{tags.steamappid}"});
    EXPECT_EQ(argumentsFor("{tags.vita_game_id}", {.titleId = "--evil"}), QStringList{"{tags.vita_game_id}"});
}

TEST(LauncherService, FileUrisFollowTheOperatingSystem) {
    // Backslashes become slashes and the drive gets a third slash before it. The space, "#" and
    // "%" are escaped, as a bare "#" would begin a fragment.
    EXPECT_EQ(argumentsFor("{file.uri}", {.romPath = R"(C:\Roms\A #1 100%.nes)"}, Windows),
              QStringList{"file:///C:/Roms/A%20%231%20100%25.nes"});
    EXPECT_EQ(argumentsFor("{file.uri}", {.romPath = "/roms/é?.nes"}, Linux),
              QStringList{"file:///roms/%C3%A9%3F.nes"});
}

// A root keeps its separator, since "C:" without it means the current folder of that drive. On
// Linux a backslash is an ordinary character, so "dir\pacman.zip" is a bare file name and its
// folder is ".".
TEST(LauncherService, TheFolderOfTheFileKeepsTheWayThePathIsWritten) {
    const struct {
        QString romPath;
        OperatingSystem os;
        QString folder;
    } cases[] = {
        {"/roms/mame/pacman.zip", Linux, "/roms/mame"},
        {"/pacman.zip", Linux, "/"},
        {R"(C:\Roms\Arcade\pac man.zip)", Windows, R"(C:\Roms\Arcade)"},
        {R"(C:\pacman.zip)", Windows, R"(C:\)"},
        {"D:/roms/pacman.zip", Windows, "D:/roms"},
        {R"(dir\pacman.zip)", Linux, "."},
    };
    for (const auto& [romPath, os, folder] : cases)
        EXPECT_EQ(argumentsFor(R"(-rompath "{file.dir}")", {.romPath = romPath}, os),
                  (QStringList{"-rompath", folder}))
            << romPath;
}

TEST(LauncherService, PicksTheEmulatorByIdThenNameThenOrder) {
    // "three" is the name of the second entry and the id of the third: the id wins. "Third"
    // matches by name alone, and an unknown or empty id falls back to the first entry.
    const QJsonObject definition = definitionWith(R"("players": [
        {"name": "First", "unique_id": "one", "platforms": {"linux": {"executable": "first"}}},
        {"name": "three", "unique_id": "two", "platforms": {"linux": {"executable": "second"}}},
        {"name": "Third", "unique_id": "three", "platforms": {"linux": {"executable": "third"}}}])");
    const std::pair<QString, QString> cases[] = {
        {"three", "third"}, {"Third", "third"}, {"gone", "first"}, {"", "first"}};
    for (const auto& [id, executable] : cases)
        EXPECT_EQ(getLaunchCommand(definition, "toy", {}, id, Linux).value().executable, executable) << id;

    // A platform without an entry or a definition for another system gives an empty result,
    // whereas a definition of the wrong shape throws.
    EXPECT_FALSE(getLaunchCommand(definition, "toy", {}, "one", Windows));
    EXPECT_FALSE(getLaunchCommand(definition, "other", {}, "one", Linux));
    for (const char* malformed : {R"("emulators": {})", R"("emulators": [{"platforms": []}])",
                                  R"("emulators": [{"platforms": {"linux": "emu"}}])"})
        EXPECT_THROW(std::ignore = getLaunchCommand(definitionWith(malformed), "toy", {}, {}, Linux), Error)
            << malformed;
}

TEST(LauncherService, ADownloadedDefinitionComesBeforeTheShippedOne) {
    const Sandbox sandbox;
    EXPECT_TRUE(loadSystemConfig("nes.json").value().contains("emulators"));
    writeFileAtomically(sandbox.userData("systems/nes.json"),
                        R"({"system": {"id": "nes", "extensions": ["nes"]}})");
    EXPECT_FALSE(loadSystemConfig("nes.json").value().contains("emulators"));
    // A downloaded file that cannot be parsed is passed over, and the shipped one, which has
    // emulators, is used again.
    writeFileAtomically(sandbox.userData("systems/nes.json"), "{ broken");
    EXPECT_TRUE(loadSystemConfig("nes.json").value().contains("emulators"));
    EXPECT_FALSE(loadSystemConfig("unknown.json"));
}

} // namespace
} // namespace lb::test
