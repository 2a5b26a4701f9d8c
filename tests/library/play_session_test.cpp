/*
 * Plays games with stub emulators on a frozen clock and checks what time is stored, when a session
 * ends and what is restored afterwards. Playing talks to GameService directly, while Session adds
 * the GameLaunchManager with its phases, music, sounds and input. Clock::advance drives the
 * timers, but the emulators are real processes, so their starts and exits have to be waited for
 * before the clock moves on. Destroying the service stands for quitting, and emplace followed by
 * storeUnsavedPlayTime for the next start. The last test runs the real RetroArch.
 */
#include "launch_fixture.h"

#include "base/files.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "platform/processes.h"
#include "support/virtual_display.h"

namespace lb::test {
namespace {

using enum GameLaunchPhase;

struct Playing : LaunchFixture {
    Playing() { useStandalone(solo); }

    // Exits are counted before quitting, since the log may already hold those of earlier
    // emulators. Waiting for the start first makes sure there is a process to quit.
    void quitAndWait(const StubEmulator& emulator) {
        std::ignore = emulator.waitForStart();
        const qsizetype exits = library.log().count("exited with code");
        emulator.quit();
        ASSERT_TRUE(waitUntil([&] { return library.log().count("exited with code") > exits; }));
    }

    StubEmulator solo{library, "bin/solo"};
};

TEST_F(Playing, TimeIsStoredEveryTenSecondsAndTheRestOnce) {
    int closings = 0;
    // The handler ends the session again from inside its own signal. The second call must neither
    // store time nor send the signal once more.
    QObject::connect(&*service, &GameService::sessionClosed, [&] {
        ++closings;
        service->endGameSession();
    });
    launch();
    Clock::advance(25600ms);
    // Saves fell due at 10 and 20 seconds. The 5.6 seconds since then are not stored yet.
    EXPECT_EQ(game().playTime, 20);

    service->endGameSession();
    Clock::advance(1min);
    // Ending adds the 5 whole seconds, so 25.6 seconds count as 25, and the minute after the end
    // adds nothing.
    EXPECT_EQ(game().playTime, 25);
    EXPECT_EQ(closings, 1);
}

TEST_F(Playing, AnotherGameSavesTheOpenOneWhoseExitThenLeavesItAlone) {
    const StubEmulator retroArch(library, "other/retroarch");
    retroArch.putOnPath();
    retroArch.addCore("red_libretro.so");
    library.addGame("toy", "Second.rom");
    // The first game now runs in the stub RetroArch and the second in Solo, so each can be quit by
    // itself.
    SqliteService::setRomEmulatorOverride("toy", kFilename, "toy.ra.red", static_cast<int>(hostOs()));

    launch();
    Clock::advance(7s);
    launch("Second.rom");
    // Starting the second game stores the 7 seconds of the first, whose emulator is still running.
    EXPECT_EQ(game().playTime, 7);

    quitAndWait(retroArch);
    Clock::advance(3s);
    // The exit belonged to the first game and must not end the session of the second.
    EXPECT_TRUE(service->isSessionActive());

    quitAndWait(solo);
    Clock::advance(2s);
    ASSERT_TRUE(waitUntil([&] { return !service->isSessionActive(); }));
    // 3 seconds before Solo quit and 2 after. The first game keeps its 7.
    EXPECT_EQ(game("Second.rom").playTime, 5);
    EXPECT_EQ(game().playTime, 7);
}

TEST_F(Playing, TheSecondsOfAFailedSaveGoWithTheNext) {
    // The launch succeeds although the table takes no updates: a game can be played even if
    // nothing about it can be stored.
    library.refuse("UPDATE ON user_roms");
    EXPECT_TRUE(launch().success);
    Clock::advance(10s);
    EXPECT_TRUE(library.log().contains("Error saving game time: "));
    library.acceptWrites();
    Clock::advance(10s);
    // The first ten seconds were refused and come with the second save, 10 + 10.
    EXPECT_EQ(game().playTime, 20);
}

TEST_F(Playing, AnEmulatorThatEndsWithAnErrorAtOnceHasNotPlayedAndSaysWhy) {
    const QString before = "2026-01-02T03:04:05";
    // Known values, so that a launch which counts as not played can be seen to leave both as they
    // were.
    library.db().update("user_roms", {{"play_time", 100}, {"last_played", before}}, "1");
    std::optional<GameLaunchResult> failure;
    QObject::connect(&*service, &GameService::launchFailed,
                     [&](const GameLaunchResult& why) { failure = why; });

    using enum StubEmulator::Behaviour;
    struct Case {
        StubEmulator::Behaviour behaviour;
        const char* said;
    };
    // One stub ends with an exit code and the other by a signal. Both messages go on with what the
    // emulator printed, after a blank line.
    for (const auto& [behaviour, said] :
         {Case{complains,
               "Solo stopped at once with exit code 255.\n\nLoading the game...\nBIOS not found: bios.bin"},
          Case{aborts, "Solo was stopped at once by signal 6.\n\ncore.c:12: Assertion failed"}}) {
        failure.reset();
        const StubEmulator failing(library, "failing/solo", behaviour);
        useStandalone(failing);
        // The launch itself succeeds, because the process did start. The failure arrives later
        // through launchFailed.
        ASSERT_TRUE(launch().success);
        ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
        EXPECT_FALSE(service->isSessionActive());
        EXPECT_EQ(failure->title, translate("launch_failed"));
        EXPECT_EQ(failure->message, said);
        Clock::advance(1min);
        EXPECT_EQ(game().playTime, 100);
        EXPECT_EQ(game().lastPlayed, QDateTime::fromString(before, Qt::ISODate));
    }
}

// The same kind of exit, but after 6 seconds of play: the session ends as usual, without a
// failure, and its 6 + 2 seconds are kept.
TEST_F(Playing, AnErrorAfterTheFirstSecondsEndsAGameThatWasPlayed) {
    const StubEmulator crashesLater(library, "later/solo", StubEmulator::Behaviour::runsThenFails);
    useStandalone(crashesLater);
    bool failed = false;
    QObject::connect(&*service, &GameService::launchFailed, [&] { failed = true; });
    launch();
    Clock::advance(6s);
    quitAndWait(crashesLater);
    Clock::advance(2s);
    ASSERT_TRUE(waitUntil([&] { return !service->isSessionActive(); }));
    EXPECT_FALSE(failed);
    EXPECT_EQ(game().playTime, 8);
    EXPECT_TRUE(game().lastPlayed.isValid());
}

TEST_F(Playing, TimeThatCannotBeWrittenIsKeptForTheNextWriteOrTheNextStart) {
    library.addGame("toy", "Second.rom");
    int warnings = 0;
    const auto playAndEndRefused = [&](std::chrono::seconds played) {
        // Connected in each call, because emplace destroys the service and its connections with
        // it.
        QObject::connect(&*service, &GameService::playTimeNotSaved, [&] { ++warnings; });
        launch();
        Clock::advance(played);
        // Updates are refused just for the end of the session, so the time has been counted but
        // cannot be written.
        library.refuse("UPDATE ON user_roms");
        service->endGameSession();
        library.acceptWrites();
    };

    // Quitting keeps it for the next start, which stores it once.
    playAndEndRefused(7s);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(game().playTime, 0);
    // The second round shows that stored time is no longer waiting, or the game would have 14
    // seconds.
    for (int start = 0; start < 2; ++start) {
        service.emplace();
        service->storeUnsavedPlayTime();
        EXPECT_EQ(game().playTime, 7);
    }

    // The next write of any play takes it too.
    playAndEndRefused(3s);
    EXPECT_EQ(warnings, 2);
    launch("Second.rom");
    Clock::advance(10s);
    // The save for Second.rom at 10 seconds also writes the 3 that were waiting: 7 + 3. Second.rom
    // gets its own 10 and no more.
    EXPECT_EQ(game().playTime, 10);
    EXPECT_EQ(game("Second.rom").playTime, 10);
    service.emplace();
    service->storeUnsavedPlayTime();
    // Another start finds nothing left to add and gives no further warning.
    EXPECT_EQ(game().playTime, 10);
    EXPECT_EQ(warnings, 2);
}

TEST_F(Playing, TimeWaitingForAGameThatLeftTheListIsKeptWithTheGame) {
    launch();
    Clock::advance(7s);
    library.refuse("UPDATE ON user_roms");
    service->endGameSession();
    library.acceptWrites();
    // Its folder is taken off the list before the time could be written.
    library.db().remove("user_roms", "filename = ?", {kFilename});

    service.emplace();
    service->storeUnsavedPlayTime();
    EXPECT_EQ(library.db().queryValue("SELECT play_time FROM user_kept_games").toInt(), 7);
    service.emplace();
    service->storeUnsavedPlayTime();
    // The second start does not add the 7 seconds again.
    EXPECT_EQ(library.db().queryValue("SELECT play_time FROM user_kept_games").toInt(), 7);
}

TEST_F(Playing, QuittingTheApplicationStoresTheTimeAndLeavesTheEmulatorRunning) {
    launch();
    std::ignore = solo.waitForStart();
    Clock::advance(4s);
    // The service is destroyed with the session still open, and the 4 seconds are stored on the
    // way.
    service.reset();
    processEvents();
    EXPECT_EQ(game().playTime, 4);
    EXPECT_TRUE(await(Processes::isRunning("solo")));
}

TEST_F(Playing, ComingBackEndsASessionWithoutAnEmulatorOnlyAfterTheGracePeriod) {
    launch();
    Clock::advance(10900ms);
    quitAndWait(solo);
    await(service->handleAppResumed());
    // The emulator is gone, but 10.9 seconds after the launch the session is still spared, as a
    // starter may have handed over to another process.
    EXPECT_TRUE(service->isSessionActive());

    Clock::advance(100ms);
    await(service->handleAppResumed());
    // At 11 seconds the same question ends it. Coming back once more with no session open changes
    // nothing.
    EXPECT_FALSE(service->isSessionActive());
    EXPECT_EQ(game().playTime, 11);

    await(service->handleAppResumed());
    EXPECT_TRUE(screen.isActive());
}

// musicPauses goes up when a session begins and down when it ends. It has to return to 0, so a
// missing or a doubled end shows.
struct Session : Playing {
    Session() {
        QObject::connect(&manager, &GameLaunchManager::sessionBegan, [this] { ++musicPauses; });
        QObject::connect(&manager, &GameLaunchManager::sessionEnded, [this] { --musicPauses; });
    }

    /// Begins a session, does `meanwhile` while the dialog would say "Launching", and sees the launch
    /// through.
    GameLaunchResult play(
        QObject* from, const std::function<void()>& meanwhile = [] {}) {
        manager.beginSession();
        auto launched = manager.launch(from, toy, game());
        // The launch is held back for 2 seconds. One millisecond before that it is still pending,
        // so `meanwhile` acts in the launching phase, and the last millisecond lets it finish.
        Clock::advance(1999ms);
        EXPECT_FALSE(sounds.isEnabled());
        EXPECT_EQ(musicPauses, 1);
        meanwhile();
        Clock::advance(1ms);
        return await(std::move(launched));
    }

    void expectAllRestored() {
        // No phase at all means that no session is open.
        EXPECT_EQ(manager.phase(), std::nullopt);
        EXPECT_TRUE(sounds.isEnabled());
        EXPECT_EQ(musicPauses, 0);
        EXPECT_TRUE(screen.isActive());
    }

    GameLaunchManager manager;
    int musicPauses = 0;
};

TEST_F(Session, AnEmulatorThatHandsOverIsWatchedUntilItsSecondProcessEnds) {
    const StubEmulator starter(library, "bin/starter", StubEmulator::Behaviour::handsOver);
    useStandalone(starter);
    ASSERT_TRUE(play(&caller).success);
    // This is the exit of the first process. The second one goes on under the same name.
    ASSERT_TRUE(waitUntil([&] { return library.log().contains("Process exited with code: 0"); }));
    Clock::advance(30s);
    // Checks for running processes may still be at work in the pool. Their results have to be in
    // before the phase is looked at.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(await(service->isEmulatorRunning("starter")));
    processEvents();
    EXPECT_EQ(manager.phase(), playing);

    starter.quit();
    ASSERT_TRUE(advanceUntil([&] { return manager.phase() == syncing; }));
    service->endGameSession();
    // At least 30, since advanceUntil moves the clock by an amount that the test does not fix.
    EXPECT_GE(game().playTime, 30);
}

TEST_F(Session, DismissalEndsOnlyARunningGamesSessionAndSparesTheEmulator) {
    // Turned off by the user beforehand, so the end of the session must not turn them on.
    sounds.setEnabled(false);
    // Dismissing while the game is still launching has no effect. Once it is playing, the same
    // call moves on to syncing.
    play(&caller, [&] { manager.userDismiss(); });
    EXPECT_EQ(manager.phase(), playing);
    std::ignore = solo.waitForStart();

    manager.userDismiss();
    EXPECT_EQ(manager.phase(), syncing);
    service->endGameSession();
    manager.completeClose();
    EXPECT_EQ(manager.phase(), closed);
    manager.onDialogDisposed();
    EXPECT_EQ(musicPauses, 0);
    EXPECT_FALSE(sounds.isEnabled()) << "they were off before";
    EXPECT_TRUE(await(Processes::isRunning("solo")));
}

TEST_F(Session, EveryEarlyEndRestoresMusicSoundsAndInput) {
    // The caller is destroyed in the middle of the launch, which then counts as abandoned and
    // starts no emulator.
    auto leaving = std::make_unique<QObject>();
    GamepadNavigationManager::deactivateAll();
    EXPECT_TRUE(play(leaving.get(), [&] { leaving.reset(); }).isAbandoned());
    expectAllRestored();

    // The dialog is clicked away: the game starts all the same, and its end returns the input.
    EXPECT_TRUE(play(&caller, [&] { manager.onDialogDisposed(); }).success);
    EXPECT_FALSE(screen.isActive());
    quitAndWait(solo);
    ASSERT_TRUE(advanceUntil([&] { return !service->isSessionActive(); }));
    expectAllRestored();

    // A second session begun during the launch takes over, and the older launch gives way without
    // ending it.
    EXPECT_TRUE(play(&caller, [&] { manager.beginSession(); }).isAbandoned());
    EXPECT_EQ(manager.phase(), launching) << "the newer session goes on";

    QFile::remove(game().romPath);
    const GameLaunchResult failed = play(&caller);
    // A missing file is a failure to be reported, unlike the abandoned launches above.
    EXPECT_FALSE(failed.success || failed.isAbandoned());
    expectAllRestored();
    // Of the four launches, the one whose dialog was clicked away is the one that started Solo.
    EXPECT_EQ(solo.startCount(), 1);
}

TEST_F(Session, RetroArchPlaysAScannedGameWithNoFurtherSetUp) {
    const VirtualDisplay display;
    // RetroArch quits after this many frames, and writes the game's screenshot only if it ran them.
    const QString screenshot = library.path("last-frame.png");
    // The real program's path is looked up before PATH is changed. Afterwards the lookup would
    // find the wrapper, which would then call itself without end.
    const QString wrapper = library.write(
        "wrapper/retroarch",
        "#!/bin/sh\nexec " + Processes::findExecutable("retroarch").toUtf8() +
            " --max-frames=30 --max-frames-ss --max-frames-ss-path=" + screenshot.toUtf8() + " \"$@\"\n");
    QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", library.path("wrapper:").toUtf8() + qgetenv("PATH"));
    // No sound device is needed, and the emulator runs on even if its window never gets the focus.
    library.write("home/.config/retroarch/retroarch.cfg", "audio_driver = null\npause_nonactive = false\n");

    library.writeRom("nes/Idle Game (World).nes", idleNesRom());
    SqliteConfigProvider config;
    config.initialize();
    auto scan = config.addRomFolder(library.roms());
    // The scan needs the clock to move as well as real time, so plain waiting might not see it
    // finish.
    ASSERT_TRUE(advanceUntil([&] { return scan.isReady(); }));
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");
    const QList<GameModel> games = await(GameService::loadGamesForSystem(nes));
    ASSERT_EQ(games.size(), 1);

    manager.beginSession();
    auto launched = manager.launch(&caller, nes, games.first());
    Clock::advance(2s);
    ASSERT_TRUE(await(std::move(launched)).success);
    Clock::advance(13s);
    ASSERT_TRUE(waitUntil([&] { return library.log().contains("Process exited with code: "); }, 120s));
    EXPECT_TRUE(QFile::exists(screenshot)) << library.log();

    Clock::advance(2s);
    EXPECT_EQ(manager.phase(), syncing);
    const GameModel played = GameService::getGameDetails(nes, games.first().romname).value();
    // 13 seconds up to the exit and 2 after it. The 2 seconds before the start are not counted.
    EXPECT_EQ(played.playTime, 15);
    EXPECT_LT(played.lastPlayed.secsTo(QDateTime::currentDateTime()), 600);
    // Needed beside the line above, because secsTo gives 0 for an invalid date and would pass.
    EXPECT_TRUE(played.lastPlayed.isValid());
}

} // namespace
} // namespace lb::test
