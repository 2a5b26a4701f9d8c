#include "data/system_catalogue.h"
#include "library/game_service.h"
#include "library/list_order.h"
#include "platform/free_memory.h"
#include "support/peak_memory.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QSet>

namespace lb::test {
namespace {

/// Enough for the array of a whole list to take some 16 MB, in six systems, each read by a worker.
constexpr int kGames = 30'000;
constexpr qint64 kListArray = kGames * qint64{sizeof(GameModel)};

void addGames() {
    TestLibrary::db().rawUpdate(R"sql(
        WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < ?)
        INSERT INTO user_roms (app_system_id, filename, rom_path)
        SELECT system, 'Game ' || n || ' (USA).rom', '/roms/' || system || '/Game ' || n || ' (USA).rom'
        FROM (SELECT n, json_extract('["nes", "snes", "gb", "gba", "n64", "psx"]', '$[' || (n % 6) || ']') AS system
              FROM number))sql",
                                {kGames});
}

TEST(GameLoading, TheBiggestListComesInOrderAndGivesItsMemoryBackEachTime) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizer's allocator keeps what was freed for itself.";
#endif
    const TestLibrary library;
    addGames();
    // As the program's start does.
    keepLargeBlocksApart();

    std::vector<qint64> resident;
    for (int opening = 0; opening < 6; ++opening) {
        {
            const QList<GameModel> games = await(GameService::loadGamesForSystem({.folderName = "all"}));
            ASSERT_EQ(games.size(), kGames);
            EXPECT_TRUE(std::ranges::is_sorted(games, comesBefore));
        }
        giveBackFreedMemory();
        resident.push_back(residentMemory());
    }
    // Kept, every list after the first would stay resident in the pool of whichever worker read it.
    EXPECT_LT(resident.back() - resident.front(), kListArray / 2)
        << resident.front() << " then " << resident.back();
}

TEST(GameLoading, ASystemsListComesInOrderWithEachGameOnce) {
    const TestLibrary library;
    addGames();
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");

    const QList<GameModel> games = await(GameService::loadGamesForSystem(nes));
    ASSERT_EQ(games.size(), kGames / 6);
    EXPECT_TRUE(std::ranges::is_sorted(games, comesBefore));
    QSet<QString> paths;
    for (const GameModel& game : games)
        paths.insert(game.romPath);
    EXPECT_EQ(paths.size(), games.size());
}

} // namespace
} // namespace lb::test
