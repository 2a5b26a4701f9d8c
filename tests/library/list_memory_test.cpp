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

TEST(GameLoading, TheBiggestListComesInOrderAndGivesItsMemoryBackEachTime) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizer's allocator keeps what was freed for itself.";
#endif
    const TestLibrary library;
    TestLibrary::addNumberedGames(kGames);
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
    TestLibrary::addNumberedGames(kGames);
    const SystemModel nes = SqliteService::getSystemByFolderName("nes");

    const QList<GameModel> games = await(GameService::loadGamesForSystem(nes));
    ASSERT_EQ(games.size(), kGames / 6);
    EXPECT_TRUE(std::ranges::is_sorted(games, comesBefore));
    QSet<QString> paths;
    for (const GameModel& game : games)
        paths.insert(game.romPath);
    EXPECT_EQ(paths.size(), games.size());
}

// A large system is read by several workers, each a stretch of its row ids: every game comes once and in
// order, whatever the number of games, the gaps left by deleted ones and the favourites among them.
TEST(GameLoading, ASystemReadInStretchesLosesAndRepeatsNoGame) {
    for (const int games : {1'999, 2'000, 2'001, 7'777}) {
        SCOPED_TRACE(games);
        const TestLibrary library;
        TestLibrary::db().rawUpdate(R"sql(
            WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < ?)
            INSERT INTO user_roms (app_system_id, filename, rom_path, is_favorite)
            SELECT IIF(n % 3 = 0, 'gb', 'nes'), 'Game ' || n || '.rom', '/roms/' || n || '.rom', n % 17 = 0
            FROM number)sql",
                                    {games * 3 / 2 + 1000});
        TestLibrary::db().execute(
            "DELETE FROM user_roms WHERE rowid BETWEEN 300 AND 900 AND app_system_id = 'nes'");
        TestLibrary::db().rawUpdate("DELETE FROM user_roms WHERE rowid IN (SELECT rowid FROM user_roms "
                                    "WHERE app_system_id = 'nes' ORDER BY rowid LIMIT -1 OFFSET ?)",
                                    {games});

        const QList<GameModel> read =
            await(GameService::loadGamesForSystem(SqliteService::getSystemByFolderName("nes")));
        ASSERT_EQ(read.size(), games);
        EXPECT_TRUE(std::ranges::is_sorted(read, comesBefore));
        QSet<QString> paths;
        for (const GameModel& game : read)
            paths.insert(game.romPath);
        EXPECT_EQ(paths.size(), games);
        EXPECT_EQ(std::ranges::count_if(read, &GameModel::isFavorite),
                  TestLibrary::count("user_roms WHERE app_system_id = 'nes' AND is_favorite"));
    }
}

} // namespace
} // namespace lb::test
