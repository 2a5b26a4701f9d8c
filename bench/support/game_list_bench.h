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

    /// None leaves the window as the application opened it.
    void start(std::optional<QSize> windowSize = std::nullopt);
    /// Returns when the first frame in which the games can be seen has been drawn.
    SystemGamesList& open(const QString& folderName);
    /// Runs `action`, which changes the screen, and gives the time until the frame after it was drawn.
    double timeToFrameAfter(const std::function<void()>& action);
    /// Each time in an application that has not shown a list yet.
    double timeToOpen(const QString& folderName, int expectedGames);
    /// Reports the work of a move by `key` in `viewMode`, among all the games and among 500 by turns.
    void compareMoves(Qt::Key key);

    const LargeLibrary library;
    test::Journey journey;
    QString viewMode = "list";
    QString cardStyle = "fanart";
    /// Of the last `open`: the time until the first frame in which the page could be seen, showing its
    /// games or its loading panel.
    double timeToFirstSight = 0;

private:
    double workOfMove(SystemGamesList& page, Qt::Key key, int firstRow);
};

} // namespace lb::bench
