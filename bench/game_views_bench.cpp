#include "base/files.h"
#include "bench/support/frame_log.h"
#include "bench/support/game_list_bench.h"
#include "bench/support/measuring.h"
#include "bench/support/watched_program.h"
#include "ui/widgets/image_cache.h"

#include <QQuickWindow>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <filesystem>

namespace lb::bench {
namespace {

/// Holds a direction in a view of a system's games and reports what its frames cost.
class HeldDirections : public GameListBench {
protected:
    struct Hold {
        QString name;
        QString view;
        Qt::Key key;
        // In "all" the selected game's system, and with it the details card's backdrop, changes at
        // nearly every step.
        QString folder = "nes";
    };

    /// Each hold three times, each time in a new application, which has yet to draw what a hold brings
    /// into view.
    void holdEach(std::initializer_list<Hold> holds);
};

/// Every game has box art of its own name, none of it measured yet.
class GameViews : public HeldDirections {
protected:
    GameViews() {
        cardStyle = "box";
        const QString cover = library.userData("cover.jpg");
        QImage picture(600, 850, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(cover));

        Statement games = LargeLibrary::db().prepare("SELECT rom_path FROM user_roms");
        while (games.step()) {
            const QFileInfo rom(games.text(0));
            const QString folder = library.userData("media/" + rom.dir().dirName() + "/box2d");
            createFolder(folder);
            std::filesystem::create_hard_link(cover.toStdString(),
                                              (folder + '/' + rom.completeBaseName() + ".jpg").toStdString());
        }
    }
};

/// The library as a first scan leaves it, nothing scraped: every card shows its placeholder.
class GameViewsWithoutPictures : public HeldDirections {};

void HeldDirections::holdEach(std::initializer_list<Hold> holds) {
    constexpr Milliseconds kHeld = 3s;
    // A frame's processor time, all threads counted, and the longest wait for a frame as a hold begins.
    // The carousel rests between the end of the first step's glide and the first repeat: no frame is due.
    constexpr double kFrameBudget = 35;
    constexpr double kHitchBudget = 50;
    for (const auto& [name, view, key, folder] : holds) {
        viewMode = view;
        std::vector<double> perFrame, rate, hitch;
        double displayRate = 60;
        for (int round = 0; round < 3; ++round) {
            start(QSize(1920, 1080));
            SystemGamesList& page = open(folder);
            idleFor(2s);
            displayRate = journey.window().screen()->refreshRate();

            FrameLog log(journey.window());
            QTest::keyPress(&journey.window(), key);
            idleFor(kHeld);
            QTest::keyRelease(&journey.window(), key);
            const double frames = static_cast<double>(log.frames().size());
            perFrame.push_back(log.processorMilliseconds() / frames);
            rate.push_back(frames * 1000 / static_cast<double>(kHeld.count()));
            hitch.push_back(log.longestFrameWithin(500));
            std::printf(
                "  %s, hold %d: %.1f ms of processor a frame, %.0f frames a second, the longest %.1f ms\n",
                qPrintable(name), round + 1, perFrame.back(), rate.back(), hitch.back());
            EXPECT_GT(page.games()->selectedIndex(), 20);
            journey.stop();
        }
        report(name + ": holding a direction at 1920x1080, processor per frame / the budget",
               median(perFrame), kFrameBudget, 1);
        report(name + ": holding a direction, frames a second / the display's rate", median(rate),
               displayRate, 1, "Hz");
        report(name + ": the longest frame as a hold begins / the budget", median(hitch), kHitchBudget, 1);
    }
}

TEST_F(GameViews, Opening) {
    WatchedProgram(WatchedProgram::bareWindow()).waitUntilStill();
    for (const QString view : {"grid", "carousel"}) {
        viewMode = view;
        std::vector<double> bare, opening;
        for (int round = 0; round < kRounds; ++round) {
            bare.push_back(WatchedProgram(WatchedProgram::bareWindow()).firstFrameTime());
            opening.push_back(timeToOpen("all", LargeLibrary::kGames));
        }
        report(view + ": opening 50,000 games / bare window's first frame", median(opening), median(bare), 2);
    }
}

TEST_F(GameViews, HoldingADirection) {
    holdEach({{"list", "list", Qt::Key_Down},
              {"grid", "grid", Qt::Key_Down},
              {"carousel", "carousel", Qt::Key_Right},
              {"list of all", "list", Qt::Key_Down, "all"}});
}

// The grid's cards and the carousel's large ones are drawn as placeholders, as on a library not scraped.
TEST_F(GameViewsWithoutPictures, HoldingADirection) {
    holdEach({{"grid without pictures", "grid", Qt::Key_Down},
              {"carousel without pictures", "carousel", Qt::Key_Right}});
}

TEST_F(GameViews, MovingInTheGrid) {
    viewMode = "grid";
    compareMoves(Qt::Key_Down);
    EXPECT_GT(ImageCache::instance().count(), 20);
}

TEST_F(GameViews, MovingInTheCarousel) {
    viewMode = "carousel";
    compareMoves(Qt::Key_Right);
    EXPECT_GT(ImageCache::instance().count(), 20);
}

TEST_F(GameViews, ScrollingThroughFiveThousandCovers) {
    viewMode = "grid";
    start();
    SystemGamesList& page = open("nes");
    const ImageCache& cache = ImageCache::instance();
    qsizetype mostBytes = 0;
    qsizetype mostImages = 0;
    for (int row = 0; row < page.games()->count(); row += 12) {
        page.select(row);
        idleFor(100ms);
        mostBytes = std::max(mostBytes, cache.bytes());
        mostImages = std::max(mostImages, cache.count());
    }
    EXPECT_GT(mostBytes, 390 << 20) << "The cache never filled up";
    report("5,000 covers: the image cache's memory / its limit", static_cast<double>(mostBytes >> 20), 400, 1,
           "MB");
    report("5,000 covers: the image cache's pictures / its limit", static_cast<double>(mostImages), 2000, 1,
           "pictures");
}

} // namespace
} // namespace lb::bench
