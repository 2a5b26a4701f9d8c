#include "bench/support/game_list_bench.h"
#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "data/sqlite_database_provider.h"
#include "library/game_service.h"
#include "support/stub_emulator.h"
#include "ui/screens/main/app_screen.h"

#include <ctime>

namespace lb::bench {
namespace {

class GameList : public GameListBench {
protected:
    void compareOpenings(const QString& kind) {
        WatchedProgram(WatchedProgram::bareWindow()).waitUntilStill();
        std::vector<double> bare, system, all;
        for (int round = 0; round < kRounds; ++round) {
            bare.push_back(WatchedProgram(WatchedProgram::bareWindow()).firstFrameTime());
            system.push_back(timeToOpen("nes", LargeLibrary::kGames / 10));
            all.push_back(timeToOpen("all", LargeLibrary::kGames));
        }
        report(kind + ": opening 5,000 games / bare window's first frame", median(system), median(bare), 0.5);
        report(kind + ": opening all 50,000 games / bare window's first frame", median(all), median(bare), 2);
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

TEST_F(GameList, Moving) {
    compareMoves(Qt::Key_Down);
}

TEST_F(GameList, AroundAGame) {
    constexpr Milliseconds kWatched = 12s;
    const test::StubEmulator retroArch(library, "bin/retroarch");
    retroArch.putOnPath();
    start();
    countSummaries();
    SystemGamesList& page = open("nes");
    page.playSelected();
    idleFor(5s);

    const std::clock_t before = std::clock();
    idleFor(kWatched);
    const double processor = 1000.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    EXPECT_TRUE(GameService::instance().isSessionActive());
    report("while a game runs: processor time / time passed", processor, kWatched.count(), 0.02);

    const qsizetype loads = library.log().count("SystemGamesList: Loaded");
    retroArch.quit();
    journey.waitFor([&] { return page.content() == SystemGamesList::List; });
    emit WindowManager::instance().lifecycleChanged(AppLifecycleState::resumed);
    idleFor(5s);
    report("after a game: readings of the list",
           static_cast<double>(library.log().count("SystemGamesList: Loaded") - loads), 1, 1, "times");
    report("after a game: readings of the recent game and counts", summariesRead, 1, 1, "times");
}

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
