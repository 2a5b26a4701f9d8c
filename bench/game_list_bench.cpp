/*
 * Measures what the list of games costs: the time to open it, leave it, move in it and mark a
 * favourite, its memory, and its processor time while a game runs. The tests drive the application
 * through GameListBench and hand their figures to report(), each with a yardstick and a limit;
 * timings repeated over kRounds go in as medians. Rows and stub emulators are put in place before
 * the application starts.
 */
#include "bench/support/game_list_bench.h"
#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "data/sqlite_database_provider.h"
#include "library/game_service.h"
#include "support/stub_emulator.h"
#include "ui/screens/main/app_screen.h"

#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <ctime>

namespace lb::bench {
namespace {

/// The most that a key may take to change the screen, and a favourite to land.
constexpr double kKeyBudget = 100;
constexpr double kFavoriteBudget = 50;

class GameList : public GameListBench {
protected:
    void compareOpenings(const QString& kind) {
        // A first run whose time is thrown away, so that round 0 does not pay for filling the
        // caches of fonts and shaders. The rounds then take the bare window and the application in
        // turn, so a slow spell of the machine falls on both.
        WatchedProgram(WatchedProgram::bareWindow()).waitUntilStill();
        std::vector<double> bare, system, all, allSeen;
        for (int round = 0; round < kRounds; ++round) {
            bare.push_back(WatchedProgram(WatchedProgram::bareWindow()).firstFrameTime());
            system.push_back(timeToOpen("nes", LargeLibrary::kGames / 10));
            all.push_back(timeToOpen("all", LargeLibrary::kGames));
            // Belongs to the opening just above, so it is read before the next round opens another
            // list.
            allSeen.push_back(timeToFirstSight);
        }
        report(kind + ": opening 5,000 games / bare window's first frame", median(system), median(bare), 0.5);
        report(kind + ": opening all 50,000 games / bare window's first frame", median(all), median(bare), 2);
        report(kind + ": opening all 50,000 games, the first change on screen / a key's budget",
               median(allSeen), kKeyBudget, 1);
    }

    /// The provider announces each of its readings.
    void countSummaries() {
        QObject::connect(&SqliteDatabaseProvider::instance(), &ChangeNotifier::changed,
                         [this] { ++summariesRead; });
    }

    int summariesRead = 0;
};

TEST_F(GameList, Opening) {
    compareOpenings("list");
}

// A description is 300 random bytes in hex, hence 600 characters. The real name is the file name
// up to its first ' (': in 'Racer (Europe).nes' that stands at 6, so the first 5 characters,
// 'Racer', are kept.
TEST_F(GameList, OpeningWhenScraped) {
    // Descriptions of 600 characters, in three languages.
    LargeLibrary::db().execute(R"sql(
        INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name, description_en,
            description_fr, description_de, rating, release_date, developer, publisher, genre, players)
        SELECT app_system_id, filename, substr(filename, 1, instr(filename, ' (') - 1), hex(randomblob(300)),
            hex(randomblob(300)), hex(randomblob(300)), 14, '1994-05-01', 'Tin Owl', 'Harbour Soft', 'Racing', '1-2'
        FROM user_roms)sql");
    compareOpenings("scraped list");
}

TEST_F(GameList, AFavouriteAmongAQuarterMillion) {
    // The 50,000 games joined with the four numbers of copy add 200,000 rows, which makes 250,000.
    constexpr int kGames = 5 * LargeLibrary::kGames;
    // Four more of every game, under other names.
    LargeLibrary::db().execute(R"sql(
        WITH RECURSIVE copy(number) AS (SELECT 1 UNION ALL SELECT number + 1 FROM copy WHERE number < 4)
        INSERT INTO user_roms (app_system_id, filename, rom_path)
        SELECT app_system_id, 'Copy ' || number || ' of ' || filename, rom_path || '.' || number
        FROM user_roms, copy)sql");
    start();
    SystemGamesList& page = open("all");
    ASSERT_EQ(page.games()->count(), kGames);
    // A list this long takes longer to read than a key's budget, so its loading panel shows first.
    const double firstSight = timeToFirstSight;
    idleFor(1s);

    // Y in the middle of the list, then on the favourite, now at the top, which is then the last one.
    std::vector<double> marking, unmarking;
    const auto pressFavorite = [&] { QTest::keyClick(&journey.window(), Qt::Key_Y); };
    for (int round = 0; round < kRounds; ++round) {
        // Round 0 marks the game at 125,000, round 1 the one at 126,000, so each round moves from
        // another place.
        page.select(kGames / 2 + 1000 * round);
        idleFor(1s);
        marking.push_back(timeToFrameAfter(pressFavorite));
        // Favourites come first, so the game just marked now leads the list. After the second key,
        // a first game that is no favourite shows that none is left.
        EXPECT_TRUE(page.games()->games().first().isFavorite);
        idleFor(3s);
        page.select(0);
        idleFor(1s);
        unmarking.push_back(timeToFrameAfter(pressFavorite));
        EXPECT_FALSE(page.games()->games().first().isFavorite);
        idleFor(3s);
    }
    report("a favourite among 250,000 games is on screen / its budget", median(marking), kFavoriteBudget, 1);
    report("the last favourite among 250,000 games taken off / the budget", median(unmarking),
           kFavoriteBudget, 1);
    report("opening all 250,000 games, the first change on screen / a key's budget", firstSight, kKeyBudget,
           1);
}

TEST_F(GameList, Moving) {
    compareMoves(Qt::Key_Down);
}

TEST_F(GameList, AroundAGame) {
    constexpr Milliseconds kWatched = 12s;
    const test::StubEmulator retroArch(library, "bin/retroarch");
    retroArch.putOnPath();
    start();
    // Counting begins after start(), which leaves out the readings of the start itself, but before
    // the page opens and the game is launched.
    countSummaries();
    SystemGamesList& page = open("nes");
    page.playSelected();
    idleFor(5s);

    // std::clock() counts the processor time of this process, all its threads together, and not
    // that of the emulator it launched. The limit of 0.02 over 12,000 ms comes to 240 ms.
    const std::clock_t before = std::clock();
    idleFor(kWatched);
    const double processor = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_TRUE(GameService::instance().isSessionActive());
    report("while a game runs: processor time / time passed", processor, kWatched.count(), 0.02);

    const qsizetype loads = library.log().count("SystemGamesList: Loaded");
    retroArch.quit();
    journey.waitFor([&] { return page.content() == SystemGamesList::List; });
    // Announced by hand once the list is back, so that the figures cover both the end of the game
    // and the return to the application: one reading has to serve the two.
    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
    idleFor(5s);
    report("after a game: readings of the list",
           static_cast<double>(library.log().count("SystemGamesList: Loaded") - loads), 1, 1, "times");
    report("after a game: readings of the recent game and counts", summariesRead, 1, 1, "times");
}

TEST_F(GameList, BackAfterAFailedLaunch) {
    const test::StubEmulator failing(library, "bin/retroarch", test::StubEmulator::Behaviour::complains);
    failing.installForNes();
    start();
    const auto press = [this](Qt::Key key) {
        return [this, key] { QTest::keyClick(&journey.window(), key); };
    };
    std::vector<double> plain, afterFailure;
    for (int round = 0; round < kRounds; ++round) {
        for (const bool fails : {false, true}) {
            SystemGamesList& page = open("all");
            // The stub is installed for nes, while this list holds the games of all systems, so
            // the first nes game is looked up to count from.
            const auto nes =
                std::ranges::find(page.games()->games(), QString("nes"), &GameModel::appSystemId);
            page.select(static_cast<int>(nes - page.games()->games().begin()) + round);
            idleFor(1s);
            if (fails) {
                page.playSelected();
                journey.waitForLayer("launch_failed_dialog");
                idleFor(1s);
                press(Qt::Key_Return)();
                journey.waitForLayer("system_games_list");
                idleFor(1s);
            }
            (fails ? afterFailure : plain).push_back(timeToFrameAfter(press(Qt::Key_Backspace)));
            journey.waitForLayer("my_systems_list");
            idleFor(1s);
        }
    }
    // One launch a round, on the failing pass. Another number would mean that a launch missed the
    // stub or that the plain pass made one.
    EXPECT_EQ(failing.startCount(), kRounds);
    report("back out of all 50,000 games, the first change on screen / a key's budget", median(plain),
           kKeyBudget, 1);
    report("the same after a failed launch / a key's budget", median(afterFailure), kKeyBudget, 1);
}

// The last opening is set against the first, not against the state before it, so that what is
// loaded once and kept does not pass for growth. With 300 MB after the first, the limit is 330 MB.
TEST_F(GameList, MemoryAfterOpeningAllGamesAgainAndAgain) {
    constexpr int kOpenings = 10;
    start();
    std::vector<double> resident;
    for (int opening = 0; opening < kOpenings; ++opening) {
        SystemGamesList& page = open("all");
        EXPECT_EQ(page.games()->count(), LargeLibrary::kGames);
        page.close();
        idleFor(2s);
        resident.push_back(residentMegabytes());
    }
    report("memory after ten openings of all games / after the first", resident.back(), resident.front(), 1.1,
           "MB");
}

// Neither moving along the systems nor changing tabs and back alters the library, hence a limit of
// 0 readings after the start.
TEST_F(GameList, BrowsingTheSystems) {
    start();
    countSummaries();
    journey.press(Qt::Key_Right, 10);
    AppScreen& main = journey.waitForScreen<AppScreen>();
    main.selectTab(1);
    main.selectTab(0);
    idleFor(1s);
    report("no library change: readings of the recent game and counts", summariesRead, 1, 0, "times");
}

} // namespace
} // namespace lb::bench
