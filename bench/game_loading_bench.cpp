#include "bench/support/large_library.h"
#include "bench/support/measuring.h"
#include "library/game_service.h"
#include "platform/free_memory.h"

namespace lb::bench {
namespace {

/// The least that any list must do: fetch every game's name and path in order.
void readNamesInOrder() {
    Statement rows =
        LargeLibrary::db().prepare("SELECT filename, rom_path FROM user_roms ORDER BY LOWER(filename)");
    QStringList texts;
    while (rows.step())
        texts << rows.text(0) << rows.text(1);
    EXPECT_EQ(texts.size(), 2 * LargeLibrary::kGames);
}

TEST(GameLoading, FiftyThousandGames) {
    // As the program's start does.
    keepLargeBlocksApart();
    const LargeLibrary library;
    library.insertRows();

    std::vector<double> yardstick, loading;
    for (int round = 0; round < kRounds; ++round) {
        yardstick.push_back(millisecondsOf(readNamesInOrder));
        QList<GameModel> games;
        loading.push_back(millisecondsOf(
            [&] { games = QCoro::waitFor(GameService::loadGamesForSystem({.folderName = "all"})); }));
        EXPECT_EQ(games.size(), LargeLibrary::kGames);
    }
    report("loading all games / a sorted query of their names", median(loading), median(yardstick), 4);
}

} // namespace
} // namespace lb::bench
