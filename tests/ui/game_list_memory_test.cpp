#include "library/game_service.h"
#include "platform/free_memory.h"
#include "support/peak_memory.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "ui/screens/game_list/game_list_model.h"

#include <QThreadPool>

namespace lb::test {
namespace {

TEST(GameListModel, AListLetGoGivesBackWhatItsGamesTook) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizer's allocator keeps what was freed for itself.";
#endif
    // As the program's start does, before a list of six systems, each read by a worker.
    keepLargeBlocksApart();
    constexpr int kGames = 30'000;
    const TestLibrary library;
    TestLibrary::addNumberedGames(kGames);
    const SystemModel all{.folderName = "all"};
    const auto openAndLetGo = [&] {
        {
            GameListModel model(all);
            model.setGames(await(GameService::loadGamesForSystem(all)));
            ASSERT_EQ(model.count(), kGames);
            // As the deletion of its page does, which comes before the games are freed.
            giveBackFreedMemory();
        }
        QThreadPool::globalInstance()->waitForDone();
    };

    openAndLetGo();
    giveBackFreedMemory();
    const qint64 settled = residentMemory();
    openAndLetGo();
    // Kept, the games' texts would stay resident in the pools of the workers that read them.
    const qint64 after = residentMemory();
    EXPECT_LT(after - settled, kGames * qint64{sizeof(GameModel)} / 8) << settled << " then " << after;
}

} // namespace
} // namespace lb::test
