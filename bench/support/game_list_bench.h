#pragma once

#include "bench/support/large_library.h"
#include "support/journey/journey.h"
#include "ui/screens/game_list/system_games_list.h"

namespace lb::bench {

/// The application, within this process, on 50,000 games in ten systems.
class GameListBench : public testing::Test {
protected:
    GameListBench();

    /// Unlike the waits of the tests, this one does not poll.
    static void idleFor(Milliseconds duration) { QCoro::waitFor(Clock::delay(duration)); }

    void start();
    /// Returns when the first frame in which the games can be seen has been drawn.
    SystemGamesList& open(const QString& folderName);
    /// Each time in an application that has not shown a list yet.
    double timeToOpen(const QString& folderName, int expectedGames);
    /// Reports the work of a move by `key` in `viewMode`, among all the games and among 500 by turns.
    void compareMoves(Qt::Key key);

    const LargeLibrary library;
    test::Journey journey;
    QString viewMode = "list";
    QString cardStyle = "fanart";

private:
    double workOfMove(SystemGamesList& page, Qt::Key key, int firstRow);
};

} // namespace lb::bench
