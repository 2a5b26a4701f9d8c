/*
 * Checks which emulator, core and arguments a game launch ends up with, and what the player is
 * told when it can't go ahead. Tests that start something go through the service and read back the
 * arguments a stub program received, while the Windows and package-hint cases call planLaunch
 * directly and start nothing. Within a test the steps build on each other: the database, the files
 * and PATH keep what earlier steps did, so reordering them changes which rule an expectation
 * exercises.
 */
#include "launch_fixture.h"

#include "i18n/translation.h"
#include "library/launch_plan.h"
#include "platform/processes.h"

namespace lb::test {
namespace {

using enum OperatingSystem;

struct Launching : LaunchFixture {
    // The title must match in full but the message only in part, so callers pass just the telling
    // fragment. A failure must also leave the screen active and no session open.
    void expectFailure(const GameLaunchResult& result, const QString& titleKey,
                       const QString& message) const {
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.title, translate(titleKey, {{"name", "Solo"}}));
        EXPECT_THAT(result.message.toStdString(), testing::HasSubstr(message.toStdString()));
        EXPECT_TRUE(screen.isActive());
        EXPECT_FALSE(service->isSessionActive());
    }

    // planLaunch returns either a plan or a failure. std::get throws on the wrong one, so an
    // unexpected outcome ends the test here rather than in a later comparison.
    LaunchPlan windowsPlan() const { return std::get<LaunchPlan>(planLaunch(toy, game(), Windows)); }
    GameLaunchResult windowsFailure() const {
        return std::get<GameLaunchResult>(planLaunch(toy, game(), Windows));
    }
};

TEST_F(Launching, TheChoiceOfEmulatorDecidesWhatStartsAndAGamesOwnBeatsTheSystems) {
    const StubEmulator retroArch(library, "bin/retroarch");
    const StubEmulator solo(library, "elsewhere/my-solo");
    retroArch.putOnPath();
    const QString red = retroArch.addCore("red_libretro.so");
    const QString blue = library.write("home/.config/retroarch/cores/blue_libretro.so");
    const QString rom = game().romPath;

    ASSERT_TRUE(launch().success);
    // The number counts starts of this one stub, so it goes on to 2 and 3 below even though the
    // standalone emulator runs in between.
    EXPECT_EQ(retroArch.waitForStart(1), (QStringList{"-L", red, rom}));
    EXPECT_FALSE(screen.isActive());
    EXPECT_TRUE(game().lastPlayed.isValid());

    SqliteService::setDefaultCore("toy", "toy.ra.blue", static_cast<int>(Linux));
    launch();
    EXPECT_EQ(retroArch.waitForStart(2), (QStringList{"-L", blue, rom}));

    // The default core set above stays in the database, so this also shows that a standalone
    // choice outranks it.
    useStandalone(solo);
    launch();
    EXPECT_EQ(solo.waitForStart(), (QStringList{"--full", rom}));
    EXPECT_EQ(service->sessionProcessName(), "my-solo");

    // The system still points to the standalone emulator here; only this one file is sent back to
    // the red core.
    SqliteService::setRomEmulatorOverride("toy", kFilename, "toy.ra.red", static_cast<int>(Linux));
    launch();
    EXPECT_EQ(retroArch.waitForStart(3), (QStringList{"-L", red, rom}));
    EXPECT_EQ(service->sessionProcessName(), "");
}

TEST_F(Launching, TheUsersRetroArchBeatsTheOneOnPath) {
    const StubEmulator onPath(library, "bin/retroarch");
    const StubEmulator chosen(library, "apps/RetroArch.AppImage");
    onPath.putOnPath();
    // The tilde has to resolve to the test's home directory, and the space in the folder name must
    // not split the core path into two arguments.
    library.write("home/.config/retroarch/retroarch.cfg", R"(libretro_directory = "~/my cores")");
    const QString core = library.write("home/my cores/red_libretro.so");
    SqliteService::saveDetectedEmulatorPath("RetroArch", chosen.path());

    launch();
    EXPECT_EQ(chosen.waitForStart(), (QStringList{"-L", core, game().romPath}));
    EXPECT_TRUE(await(service->isEmulatorRunning({})));
}

TEST_F(Launching, WithoutACommandTheStandaloneEmulatorComesBeforeRetroArch) {
    const StubEmulator retroArch(library, "bin/retroarch");
    const StubEmulator solo(library, "bin/solo");
    retroArch.putOnPath();
    const QString core = retroArch.addCore("red_libretro.so");
    dropCommands();

    launch();
    // Without a command the arguments are built in code, which adds -f; the command used in the
    // earlier tests gives only -L, the core and the game.
    EXPECT_EQ(retroArch.waitForStart(), (QStringList{"-f", "-L", core, game().romPath}));
    useStandalone(solo);
    launch();
    EXPECT_EQ(solo.waitForStart(), QStringList{game().romPath});
}

TEST_F(Launching, EveryFailureSaysWhatIsMissingAndLeavesTheInputWithTheScreen) {
    // Hides any RetroArch installed on the machine running the tests, which would otherwise be
    // found and started.
    qputenv("PATH", library.path("empty").toUtf8());
    const QString retroArch = library.path("emu/retroarch");
    expectFailure(launch(), "executable_not_found", "executable at:\nretroarch\n\nPlease check");
    // The file now exists, so the lookup succeeds and the failure moves on to starting it.
    SqliteService::saveDetectedEmulatorPath("RetroArch", library.write("emu/retroarch"));
    expectFailure(launch(), "launch_failed", retroArch);

    library.downloadDefinition("toy.json", R"({"system": {"id": "toy"}, "emulators": [{"platforms": 7}]})");
    expectFailure(launch(), "an_error_occurred", "not an object");

    dropCommands();
    // An unrelated core makes the cores folder exist, so what is reported is the missing red core.
    library.write("emu/cores/other_libretro.so");
    expectFailure(launch(), "core_not_found", "Could not locate core: red_libretro");
    library.write("emu/cores/red_libretro.so");
    expectFailure(launch(), "failed_to_launch_retroarch", retroArch);
    QFile::remove(retroArch);
    expectFailure(launch(), "retroarch_exe_not_found", "Path: " + retroArch);

    const QString solo = library.write("emu/solo");
    SqliteService::setStandaloneEmulatorPath("toy.solo", solo);
    expectFailure(launch(), "failed_to_launch_standalone", solo);
    // With the standalone program gone and RetroArch already removed, neither route is left, and
    // the message names the system instead of a path.
    QFile::remove(solo);
    expectFailure(launch(), "core_not_configured", "No core found for system toy");

    // Both emulators are still missing, yet the game file is what gets reported, so it is checked
    // before them.
    QFile::remove(game().romPath);
    expectFailure(launch(), "rom_file_not_found", game().romPath);
    EXPECT_FALSE(game().lastPlayed.isValid());
}

TEST_F(Launching, AMissingProgramOrCoreNamesThePackageThatBringsIt) {
    qputenv("PATH", library.path("empty").toUtf8());
    // Expects a failure from the given command: if planning succeeded, std::get would throw.
    const auto failureWith = [this](const QByteArray& executable, const QByteArray& arguments) {
        library.downloadDefinition("toy.json", R"({"system": {"id": "toy"}, "emulators": [{"platforms":
            {"linux": {"executable": ")" + executable +
                                                   R"(", "args": ")" + arguments + R"("}}}]})");
        return std::get<GameLaunchResult>(planLaunch(toy, game(), Linux)).message;
    };
    // Debian installs this one outside /usr/games, which is searched after PATH.
    EXPECT_THAT(failureWith("openmsx", "{file.path}").toStdString(),
                testing::HasSubstr("Debian's package openmsx provides it."));
    // The package is found from the file name, even when the command gives a full path.
    EXPECT_THAT(failureWith("/opt/emus/mgba-qt", "{file.path}").toStdString(),
                testing::HasSubstr("Debian's package mgba-qt provides it."));
    EXPECT_THAT(failureWith("solo", "{file.path}").toStdString(),
                testing::Not(testing::HasSubstr("package")));

    dropCommands();
    EXPECT_THAT(std::get<GameLaunchResult>(planLaunch(toy, game(), Linux)).message.toStdString(),
                testing::HasSubstr("Debian's package retroarch provides it."));

    // The machine that runs the tests may have every Debian core, so these are asked for by name.
    for (const char* core : {"nestopia_libretro", "nestopia_libretro.so", "nestopia_libretro.dll"}) {
        const GameLaunchResult failure = coreNotFound(core, core, Linux);
        EXPECT_EQ(failure.title, translate("core_not_found"));
        EXPECT_THAT(failure.message.toStdString(), testing::HasSubstr("package libretro-nestopia provides"))
            << core;
    }
    // Comparing the whole message proves that no hint is added, first for a core without a known
    // package, then for a known one on Windows.
    EXPECT_EQ(coreNotFound("red", "red_libretro", Linux).message, "Could not locate core: red");
    EXPECT_EQ(coreNotFound("nestopia", "nestopia_libretro", Windows).message,
              "Could not locate core: nestopia");
}

TEST_F(Launching, ACoreThatIsNowhereToBeSeenFailsOnlyWhenRetroArchDoes) {
    const StubEmulator givesUp(library, "first/retroarch", StubEmulator::Behaviour::fails);
    givesUp.putOnPath();
    auto failing = service->launchGame(&caller, toy, game());
    std::ignore = givesUp.waitForStart();
    // The process must be gone before time is advanced. The second half shows that a launch whose
    // emulator is still running then counts as a success.
    ASSERT_TRUE(waitUntil([] { return !await(Processes::isRunning("retroarch")); }));
    ASSERT_TRUE(advanceUntil([&] { return failing.isReady(); }, 1ms));
    expectFailure(await(std::move(failing)), "core_not_found", "red_libretro.so");

    const StubEmulator findsIt(library, "second/retroarch");
    findsIt.putOnPath();
    auto running = service->launchGame(&caller, toy, game());
    ASSERT_TRUE(advanceUntil([&] { return running.isReady(); }));
    EXPECT_TRUE(await(std::move(running)).success);
    // The core was not found beforehand, so its bare file name is passed on for RetroArch to
    // resolve itself.
    EXPECT_EQ(findsIt.waitForStart(), (QStringList{"-L", "red_libretro.so", game().romPath}));
}

TEST_F(Launching, WindowsKeepsCoresBesideRetroArch) {
    const QString retroArch = library.path("RetroArch/RetroArch.exe");
    const QString rom = game().romPath;
    dropCommands();
    expectFailure(windowsFailure(), "retroarch_not_found", "Please install RetroArch.");
    SqliteService::saveDetectedEmulatorPath("RetroArch", library.write("RetroArch/RetroArch.exe"), Windows);
    expectFailure(windowsFailure(), "cores_dir_not_found", "Path: " + library.path("RetroArch/cores"));

    const QString core = library.write("RetroArch/cores/red_libretro.dll");
    // Each spelling has to end up as red_libretro.dll: "red.so", for example, loses its suffix and
    // gains both _libretro and .dll.
    for (const char* name : {"red", "red.dll", "red.so", "red_libretro", "red_libretro.dll"}) {
        library.db().update("app_emulators", {{"core_filename", name}}, "unique_identifier = 'toy.ra.red'");
        EXPECT_EQ(windowsPlan().arguments, (QStringList{"-f", "-L", core, rom})) << name;
    }

    // The doubled backslashes are JSON escapes, as the raw string leaves them untouched. The saved
    // RetroArch path replaces the executable written here, and the relative core path becomes the
    // full path of the file beside it.
    library.downloadDefinition("toy.json",
                               R"({"system": {"id": "toy"}, "emulators": [{"platforms": {"windows":
        {"executable": "C:\\RETROARCH\\ra.exe", "args": "-L cores\\red_libretro.dll {file.path}"}}}]})");
    EXPECT_EQ(windowsPlan().executable, retroArch);
    EXPECT_EQ(windowsPlan().arguments, (QStringList{"-L", core, rom}));
    EXPECT_EQ(windowsPlan().processName, "");
}

} // namespace
} // namespace lb::test
