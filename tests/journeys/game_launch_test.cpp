/*
 * Launches games from the list with stub emulators in RetroArch's place, and follows each session
 * from the launch dialog back to the list. The fixture stops the clock, so launch delays and play
 * time pass only when a test advances them, while the emulator is a real process that has to be
 * waited for. Tests wait for the open session before they end the game, and for the list before
 * they press keys in it. They cover ordinary ends, failures before and after the start, unsaved
 * play time, and a dialog dismissed while the game goes on.
 */
#include "support/journey/game_list_journey.h"

#include "base/files.h"
#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "online/cloud/sync_manager.h"
#include "support/one_core.h"
#include "support/stub_emulator.h"
#include "ui/screens/launch/game_launch_dialog.h"
#include "ui/screens/launch/launch_failed_dialog.h"

#include <QDir>
#include <QFile>

namespace lb::test {
namespace {

/// Takes the place of the real provider.
struct RecordingSync : ISyncProvider {
    // The manager gets a reference to this object, so a test keeps it in a local variable for as
    // long as it wants searches recorded.
    RecordingSync() { SyncManager::instance().registerProvider(*this); }

    QString id() const override { return kLuxSyncProviderId; }
    bool isAuthenticated() const override { return false; }
    SyncProviderStatus status() const override { return {}; }
    QString lastError() const override { return {}; }
    std::optional<GameSyncState> getGameSyncState(const QString&) const override { return {}; }
    QCoro::Task<> syncGameSavesBeforeLaunch(GameModel) override { co_return; }
    void updateGameCloudSyncEnabled(const QString&, bool) override {}
    QCoro::Task<std::optional<SyncQuota>> getQuota() override { co_return std::nullopt; }
    QCoro::Task<> detectGameSaveFiles(GameModel game) override {
        // The same game may be entered several times. Tests clear the list before the part they
        // look at and remove duplicates before comparing.
        searched.append(game.name);
        co_return;
    }

    QStringList searched;
};

class GameLaunch : public GameListJourney {
protected:
    // Members are constructed before this body runs, so the stub exists by the time it is
    // installed as the emulator for the system.
    GameLaunch() { retroArch.installForNes(); }

    /// Opens "all" on "Brass Comet", and presses Play.
    void play() {
        openSystem("all");
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
    }

    /// Until the session is open and the emulator has begun, so that `quit` has a process to end.
    void waitForPlaying() {
        // Time has to be advanced here, since the launch does not proceed while the clock stands
        // still.
        ASSERT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));
        std::ignore = retroArch.waitForStart();
    }

    void waitForList() {
        ASSERT_TRUE(advanceUntil([&] { return page->content() == SystemGamesList::List; }));
    }

    // A changed selection is the proof that keys reach the list and not a dialog left above it.
    // The selection stays on Cinder Run afterwards.
    void expectListTakesInput() {
        journey.waitForLayer("system_games_list");
        EXPECT_EQ(selectedTitle(), "Brass Comet");
        journey.press(Qt::Key_Down);
        EXPECT_EQ(selectedTitle(), "Cinder Run");
    }

    void clickBesideDialog() { journey.click(QPoint(20, 20)); }

    const StubEmulator retroArch{library, "bin/retroarch"};
    const FrozenClock frozen;
};

TEST_F(GameLaunch, PlaysAndComesBackToTheSameGameWithItsTime) {
    useDemoLibrary();
    // The sample games are written whether or not there is a demo library, so Brass Comet can be
    // found in either case.
    writeSampleGames();
    openSystem("all");
    RecordingSync sync;
    page->select(static_cast<int>(titles().indexOf("Brass Comet")));
    journey.press(PadButton::a);
    journey.waitForText("Launching Game...");
    // The list gives up its games for the launch, which is why the return has to load them again.
    EXPECT_EQ(page->games()->count(), 0);

    // Neither a key nor another Play disturbs the start.
    journey.press(Qt::Key_Space);
    page->playSelected();
    waitForPlaying();
    EXPECT_EQ(retroArch.waitForStart().last(), library.roms("nes/Brass Comet.nes"));
    journey.waitForText("Game executing...");
    journey.review("launch_dialog");
    journey.advance(65s);

    // Counted before the game ends, so that the loads caused by the return can be told apart from
    // earlier ones.
    const qsizetype loads = library.log().count("SystemGamesList: Loaded");
    retroArch.quit();
    ASSERT_TRUE(advanceUntil([&] { return journey.showsText("Closing Game..."); }));
    journey.advance(1s);
    // The window may come back to the front before the session has closed and again afterwards.
    // Both signals together must lead to a single load, as the count further down checks.
    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
    journey.waitFor([&] { return page->content() == SystemGamesList::List; });
    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
    EXPECT_EQ(selectedTitle(), "Brass Comet");
    // The clock was advanced by 65 seconds during the game, and waiting for its start and end may
    // add a little, hence no exact figure.
    EXPECT_GE(page->games()->selectedGame()->playTime, 65);
    EXPECT_FALSE(GameLaunchManager::instance().phase());
    EXPECT_FALSE(library.log().contains("forcing cleanup")) << "an ordinary end cuts no session short";

    // The saves that are looked for are the played game's, wherever the selection has gone by then.
    journey.press(Qt::Key_Down);
    EXPECT_NE(selectedTitle(), "Brass Comet");
    sync.searched.clear();
    journey.advance(2s);
    sync.searched.removeDuplicates();
    // The search starts after a delay, and the selection has moved on by then. The played game
    // must still be searched, next to the one now selected.
    EXPECT_THAT(sync.searched, testing::UnorderedElementsAre(selectedTitle(), "Brass Comet"));
    EXPECT_EQ(library.log().count("SystemGamesList: Loaded"), loads + 1);
    // The second Play during the launch must not have started another emulator.
    EXPECT_EQ(retroArch.startCount(), 1);
}

TEST_F(GameLaunch, AReturnToTheListLooksForTheSavesOfTheSelectedGameWhileTheListIsReadAgain) {
    openSystem("nes");
    RecordingSync sync;
    page->select(static_cast<int>(titles().indexOf("Zephyr")));
    journey.advance(1s);
    sync.searched.clear();

    // On one core the return's reading of the games is mostly over, and the list's rows replaced, before the
    // return itself is.
    int readWithinTheReturn = 0;
    {
        const OneCore oneCore;
        for (int returns = 0; returns < 50; ++returns) {
            OneCore::keepBusy(20ms);
            const qsizetype loads = library.log().count("SystemGamesList: Loaded");
            emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
            readWithinTheReturn += library.log().count("SystemGamesList: Loaded") > loads ? 1 : 0;
            // Lets the delayed search run before the next return, so that each round gets its own.
            journey.advance(2s);
        }
    }
    EXPECT_EQ(selectedTitle(), "Zephyr");
    // Fifty returns may search for the same game many times. What matters is that no other name
    // turns up, such as that of a row selected for a moment while the list was replaced.
    sync.searched.removeDuplicates();
    EXPECT_EQ(sync.searched, QStringList{"Zephyr"});
    // If no load fell within a return, the checks above have not met the situation, and a skip
    // says so where a pass would mislead.
    if (readWithinTheReturn == 0)
        GTEST_SKIP() << "no reading of the games was over within a return here";
}

TEST_F(GameLaunch, AKeyEndsTheSessionOfARunningGame) {
    play();
    waitForPlaying();
    journey.press(Qt::Key_Escape);
    journey.waitForText("Closing Game...");
    waitForList();
    expectListTakesInput();
}

// Software drawing's threads are kept on the processors of one last-level cache; the emulator, like the
// application's own threads, runs on every processor that the application may.
TEST_F(GameLaunch, TheEmulatorRunsWhereverTheApplicationMayNotWhereTheDrawingIsKept) {
    // Cuts one line out of the status text and keeps what follows its tab: "Cpus_allowed_list:", a
    // tab and "0-7" give "0-7".
    const auto processorsOf = [](const QString& task) {
        const QByteArray status = readFile(task + "/status");
        const qsizetype from = status.indexOf("Cpus_allowed_list:");
        return status.mid(from, status.indexOf('\n', from) - from).split('\t').last().trimmed();
    };
    // Finds the cache with the highest level and returns the processors that share it. With levels
    // 1, 1, 2 and 3 for index0 to index3, the search ends at index3; an equal level does not
    // replace the one found before.
    const auto sharingTheLastCache = [](const QByteArray& processor) {
        const QString caches = "/sys/devices/system/cpu/cpu" + processor + "/cache/";
        QString deepest = "index0";
        for (const QString& index : QDir(caches).entryList({"index*"}, QDir::Dirs))
            if (readFile(caches + index + "/level").toInt() > readFile(caches + deepest + "/level").toInt())
                deepest = index;
        return readFile(caches + deepest + "/shared_cpu_list").trimmed();
    };
    play();
    waitForPlaying();
    const QByteArray everywhere = processorsOf("/proc/self");

    // A set, so that many threads with the same processors leave one entry. More than one entry
    // would mean that the threads are spread over different groups.
    QSet<QByteArray> drawing;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (readFile("/proc/self/task/" + task + "/comm").startsWith("llvmpipe-"))
            drawing.insert(processorsOf("/proc/self/task/" + task));
    ASSERT_EQ(drawing.size(), 1) << "the drawing threads are kept together, or none are kept";
    const QByteArray kept = *drawing.begin();
    // Takes the first processor out of a list with ranges: "4-7,12-15" becomes "4-7" and then "4".
    const QByteArray firstKept = kept.split(',').front().split('-').front();
    if (sharingTheLastCache("0") == readFile("/sys/devices/system/cpu/online").trimmed())
        EXPECT_EQ(kept, everywhere) << "one cache for every processor: nothing to keep apart";
    else
        EXPECT_EQ(kept, sharingTheLastCache(firstKept)) << "within " << everywhere.toStdString();

    const QDir emulators = QFileInfo(retroArch.path()).dir();
    const QStringList running = emulators.entryList({"retroarch.*.running"});
    ASSERT_EQ(running.size(), 1);
    // The stub's marker file has the process number between its dots, so "retroarch.4321.running"
    // leads to /proc/4321.
    EXPECT_EQ(processorsOf("/proc/" + running.front().section('.', 1, 1)), everywhere);
    journey.press(Qt::Key_Escape);
    waitForList();
}

TEST_F(GameLaunch, AFailureIsExplainedAndTheListReturns) {
    play();
    // The file disappears after Play has been pressed, while the stopped clock still holds the
    // launch back. The launch then fails on its own check, and not because the game was missing
    // from the list.
    QFile::remove(library.roms("nes/Brass Comet.nes"));
    journey.advance(2s);
    journey.waitForText(translate("unable_to_launch", {{"name", "Brass Comet"}}));
    journey.waitForText(library.roms("nes/Brass Comet.nes"));
    // The explanation replaces the launch dialog; with both open, closing one would not lead back
    // to the list.
    EXPECT_EQ(journey.screen<GameLaunchDialog>(), nullptr);
    waitForList();
    journey.review("launch_failed");

    journey.press(Qt::Key_Escape);
    expectListTakesInput();
}

TEST_F(GameLaunch, AnEmulatorThatFailsAtOnceIsExplainedWithWhatItSaidAndLeavesNoPlay) {
    const StubEmulator failing(library, "failing/retroarch", StubEmulator::Behaviour::complains);
    // Installed after the fixture's stub, and so takes its place. The start count of 0 at the end
    // confirms that the first one was not used.
    failing.installForNes();
    play();
    journey.advance(2s);
    journey.waitForText(translate("unable_to_launch", {{"name", "Brass Comet"}}));
    journey.waitForText("stopped at once with exit code 255.");
    journey.waitForText("BIOS not found: bios.bin");
    EXPECT_EQ(journey.screen<GameLaunchDialog>(), nullptr);
    waitForList();
    journey.review("launch_failed_emulator");
    // A start that failed at once must not count as played: neither time nor a date is stored.
    EXPECT_EQ(page->games()->selectedGame()->playTime, 0);
    EXPECT_FALSE(page->games()->selectedGame()->lastPlayed.isValid());

    journey.press(Qt::Key_Escape);
    expectListTakesInput();
    EXPECT_FALSE(GameLaunchManager::instance().phase());
    EXPECT_EQ(retroArch.startCount(), 0);
}

TEST_F(GameLaunch, PlayTimeThatCannotBeSavedIsSaidSoAndStoredAtTheNextStart) {
    play();
    waitForPlaying();
    // Refused only after the session has begun, so that the launch itself is not affected and just
    // the play time cannot be written.
    library.refuse("UPDATE ON user_roms");
    journey.advance(25s);
    retroArch.quit();
    ASSERT_TRUE(advanceUntil([&] { return journey.showsText(translate("play_time_not_saved_yet")); }));
    waitForList();
    journey.review("play_time_not_saved");
    const auto stored = [&] {
        return library.db().queryValue("SELECT play_time FROM user_roms WHERE filename = 'Brass Comet.nes'");
    };
    EXPECT_EQ(stored().toInt(), 0);

    library.acceptWrites();
    // The time that could not be stored has to outlive the application, because this new start is
    // what writes it.
    journey.restart();
    EXPECT_GE(stored().toInt(), 25);
    // The upper bound shows that the time was added once: 25 seconds counted twice would give 50.
    EXPECT_LT(stored().toInt(), 30);
}

TEST_F(GameLaunch, AFailureAfterAClickBesideTheDialogClosesNothingElse) {
    play();
    QFile::remove(library.roms("nes/Brass Comet.nes"));
    clickBesideDialog();
    journey.waitFor([&] { return page->content() == SystemGamesList::List; });
    // The first launch is still under way without its dialog, so another Play must not open a
    // second one.
    page->playSelected();
    EXPECT_EQ(journey.screen<GameLaunchDialog>(), nullptr);

    journey.advance(2s);
    journey.waitForScreen<LaunchFailedDialog>();
    // Closes the explanation alone. The launch dialog is already gone, and closing a further layer
    // would take the list away.
    journey.click("ok");
    expectListTakesInput();
}

TEST_F(GameLaunch, AGameThatRunsWithoutItsDialogStillEndsProperly) {
    play();
    waitForPlaying();
    clickBesideDialog();
    waitForList();
    journey.advance(30s);
    retroArch.quit();
    // The play time reaches the list although no dialog was left to see the game end.
    ASSERT_TRUE(advanceUntil([&] { return page->games()->selectedGame()->playTime >= 30; }));
    expectListTakesInput();
}

TEST_F(GameLaunch, ThePadBelongsToAGameThatIsInFront) {
    play();
    waitForPlaying();
    clickBesideDialog();
    waitForList();

    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::inactive);
    // In the list this button would mark the selected game as a favourite. While another window is
    // in front, the press belongs to the game, so nothing may be marked.
    journey.press(PadButton::y);
    EXPECT_EQ(library.count("user_roms WHERE is_favorite"), 0);

    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
    expectListTakesInput();
}

TEST_F(GameLaunch, AListThatIsSlowToReturnShowsTheLoadingPanel) {
    openSystem("nes");
    page->select(static_cast<int>(titles().indexOf("Zephyr")));
    journey.press(Qt::Key_Return);
    waitForPlaying();
    journey.review("launch_dialog_bare");
    {
        // Blocks the provider's signals, so that the list does not hear of its games for as long
        // as this block lasts.
        const QSignalBlocker slowLibrary(SqliteDatabaseProvider::instance());
        clickBesideDialog();
        // The panel appears after 60 ms and not a moment sooner, which keeps it from flashing up
        // on a quick return.
        journey.advance(59ms);
        EXPECT_FALSE(journey.showsText(translate("loading_games")));
        journey.advance(1ms);
        journey.waitForText(translate("loading_games"));
        // Keys pressed during the wait must not move the selection or start a game; Zephyr has to
        // be selected when the list returns.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Y, Qt::Key_E})
            journey.press(key);
        journey.review("game_list_loading");
    }
    // Blocked signals are dropped and not delivered later, so the provider has to announce its
    // games once more.
    SqliteDatabaseProvider::instance().refresh();
    waitForList();
    EXPECT_EQ(selectedTitle(), "Zephyr");
    EXPECT_FALSE(journey.showsText(translate("loading_games")));
}

TEST_F(GameLaunch, AnUnexpectedErrorHasItsOwnDialog) {
    start();
    // Registered and destroyed within this one statement, so the launch no longer has the provider
    // it needs. That brings up the dialog for unexpected errors instead of the one that explains a
    // failed launch.
    static_cast<void>(RecordingSync());
    play();
    journey.waitForText("Technical Details:");
    waitForList();
    journey.review("launch_error");
    journey.press(Qt::Key_Return);
    expectListTakesInput();
    // The error comes before the emulator's turn, so no process was started.
    EXPECT_EQ(retroArch.startCount(), 0);
}

} // namespace
} // namespace lb::test
