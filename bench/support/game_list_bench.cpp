/*
 * Runs the application in this process on a large library and measures how soon a list shows and
 * what a move in it costs. The constructor stores the settings before `start` launches the
 * application and waits until it rests; `open` then pushes a page and blocks until a frame with
 * its games is swapped. The waits run an event loop, because the application shares this thread.
 */
#include "bench/support/game_list_bench.h"

#include "bench/support/frame_log.h"
#include "bench/support/measuring.h"
#include "data/system_catalogue.h"
#include "library/sqlite_config_provider.h"

#include <QEventLoop>
#include <QQuickWindow>
#include <QTest>

#include <atomic>
#include <ctime>
#include <ranges>

namespace lb::bench {
namespace {

double uiThreadMicroseconds() {
    return processorMilliseconds(CLOCK_THREAD_CPUTIME_ID) * 1e3;
}

QQuickItem* routeOf(const Screen* page, QQuickItem* item) {
    if (item->property("screen").value<QObject*>() == page)
        return item;
    for (QQuickItem* child : item->childItems() | std::views::reverse)
        if (QQuickItem* route = routeOf(page, child))
            return route;
    return nullptr;
}

} // namespace

GameListBench::GameListBench() {
    SqliteConfigProvider provider;
    provider.initialize();
    provider.updateScanOnStartup(false);
    QCoro::waitFor(provider.addRomFolder(library.roms()));
}

void GameListBench::start(std::optional<QSize> windowSize) {
    journey.start({.windowSize = windowSize});
    // `viewMode` and `cardStyle` reach the application only here, so a test sets them before this
    // call.
    SqliteConfigProvider::instance().updateGameViewMode(viewMode);
    SqliteConfigProvider::instance().updateGameCarouselCardStyle(cardStyle);

    // The user finds the main screen at rest.
    QObject watching;
    bool drawn = true;
    QObject::connect(&journey.window(), &QQuickWindow::frameSwapped, &watching, [&] { drawn = true; });
    // `drawn` begins true, so there is at least one wait. Each wait that saw a frame leads to
    // another, and 700 ms without one end the loop.
    while (std::exchange(drawn, false))
        idleFor(700ms);
}

SystemGamesList& GameListBench::open(const QString& folderName) {
    auto* page = new SystemGamesList(SqliteService::getSystemByFolderName(folderName));
    Navigator::instance().push(page, Navigator::Presentation::Page);
    QQuickWindow* window = &journey.window();
    const QQuickItem* route = routeOf(page, window->contentItem());

    // Both signals come from the render thread, which may still be drawing an earlier frame.
    QEventLoop loop;
    QElapsedTimer sincePush;
    sincePush.start();
    // Both callbacks run on the render thread and hold copies of these pointers, so the flags live
    // as long as either callback does.
    const auto drawing = std::make_shared<std::atomic<bool>>(false);
    const auto seen = std::make_shared<std::atomic<bool>>(false);
    const auto firstSight = std::make_shared<std::atomic<qint64>>(-1);
    QObject::connect(
        window, &QQuickWindow::beforeSynchronizing, &loop,
        [=] {
            *seen = route->opacity() >= 0.1;
            *drawing = page->content() != SystemGamesList::Loading && *seen;
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop,
        [=, &loop] {
            if (seen->exchange(false) && firstSight->load() < 0)
                *firstSight = sincePush.nsecsElapsed();
            // Queued, so that the loop quits on its own thread and a request made before `exec` is
            // not lost. `drawing` is set only along with `seen`, so the first sight has been noted
            // by now.
            if (drawing->exchange(false))
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    loop.exec();
    timeToFirstSight = static_cast<double>(firstSight->load()) / 1e6;
    return *page;
}

// The time counts from the log's creation and so includes the action. If that ends at 12 ms and
// frames came at 5, 12 and 28 ms, the result is 28. The action must lead to a later frame, or the
// loop goes on waiting.
double GameListBench::timeToFrameAfter(const std::function<void()>& action) {
    const FrameLog log(journey.window());
    action();
    const double done = log.elapsed();
    for (;; idleFor(1ms)) {
        const std::vector<double> frames = log.frames();
        if (const auto after = std::ranges::upper_bound(frames, done); after != frames.end())
            return *after;
    }
}

double GameListBench::timeToOpen(const QString& folderName, int expectedGames) {
    start();
    const double time = millisecondsOf([&] { EXPECT_EQ(open(folderName).games()->count(), expectedGames); });
    journey.stop();
    return time;
}

void GameListBench::compareMoves(Qt::Key key) {
    start();
    SystemGamesList& page = open("all");
    // The copy has rowids from 1 without holes, so a step of 1 keeps all 50,000 games, and a step
    // of 100 keeps 500 spread evenly over them.
    LargeLibrary::db().execute("CREATE TEMP TABLE whole AS SELECT * FROM user_roms ORDER BY rowid");

    std::vector<double> large, small;
    for (int round = 0; round < 3; ++round) {
        // Other games each time, so that no round finds its pictures in a cache.
        const int firstRow = 30 + 150 * round;
        for (const int step : {1, 100}) {
            LargeLibrary::db().execute("DELETE FROM user_roms");
            LargeLibrary::db().rawUpdate("INSERT INTO user_roms SELECT * FROM whole WHERE rowid % ? = 0",
                                         {step});
            QCoro::waitFor(page.loadGames());
            EXPECT_EQ(page.games()->count(), LargeLibrary::kGames / step);
            if (step == 1)
                large.push_back(workOfMove(page, key, LargeLibrary::kGames / 2 + firstRow));
            else
                small.push_back(workOfMove(page, key, firstRow));
        }
    }
    report(viewMode + ": a move among 50,000 games / among 500", median(large), median(small), 1.5, "us");
}

/// All that the UI thread does for a single step: the selection, what comes into view and the frames of
/// the glide.
double GameListBench::workOfMove(SystemGamesList& page, Qt::Key key, int firstRow) {
    constexpr int kMoves = 20;
    page.select(firstRow);
    idleFor(1s);
    // This clock counts the thread's processor time, so the pauses add only the work done in them.
    // The second of rest before it keeps the work caused by `select` out of the result.
    const double before = uiThreadMicroseconds();
    for (int move = 0; move < kMoves; ++move) {
        QTest::keyClick(&journey.window(), key);
        idleFor(200ms);
    }
    EXPECT_GE(page.games()->selectedIndex(), firstRow + kMoves);
    return (uiThreadMicroseconds() - before) / kMoves;
}

} // namespace lb::bench
