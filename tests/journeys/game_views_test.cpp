/*
 * Shows the games as a grid and as a carousel and drives both with keys, pad, mouse, wheel and
 * touch. The fixture stores the view settings first and then opens a system, so that the page
 * comes up in the wanted view. Places are compared in window coordinates, and since views slide,
 * scroll and measure pictures over several frames, the helpers wait for things to come to rest
 * before a test goes on. Box art is written as real files, whose measured shapes are read back
 * from the library's database.
 */
#include "support/journey/game_list_journey.h"

#include "base/files.h"
#include "data/user_config.h"
#include "input/gamepad_navigation_manager.h"
#include "library/sqlite_config_provider.h"
#include "online/scraper/scraping_provider.h"
#include "support/exif_files.h"
#include "support/scraper_server.h"
#include "ui/screens/game_views/games_carousel.h"
#include "ui/screens/game_views/games_grid.h"
#include "ui/screens/main/app_screen.h"
#include "ui/themes/system_background_provider.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace lb::test {
namespace {

SqliteConfigProvider& settings() {
    return SqliteConfigProvider::instance();
}

class GameViews : public GameListJourney {
protected:
    // The view type picks the mode, and all settings are stored before the system opens. A program
    // that already runs is kept, so a test may call start() itself or open one view after another.
    // The reference is good only while that view stays open.
    template <class View>
    View& open(const QString& style, const QString& size = "M", const QString& system = "nes") {
        if (!Navigator::exists())
            start();
        settings().updateGameViewMode(std::is_same_v<View, GamesGrid> ? "grid" : "carousel");
        settings().updateGameCarouselCardStyle(style);
        settings().updateGameGridColumns(size);
        openSystem(system);
        return journey.waitForScreen<View>();
    }

    int selected() const { return page->games()->selectedIndex(); }

    // Creates the folder too, so that callers can write to the path at once.
    QString boxArtPath(const QString& name) const {
        createFolder(library.userData("media/nes/box2d"));
        return library.userData("media/nes/box2d/" + name + ".png");
    }

    void writeBoxArt(const QString& name, QSize size) const {
        // One bit a pixel keeps huge pictures affordable: 12'000 by 12'000 takes 18 MB here and
        // would take 576 MB at 32 bits.
        QImage picture(size, QImage::Format_Mono);
        picture.fill(1);
        ASSERT_TRUE(picture.save(boxArtPath(name)));
    }

    /// A JPEG file whose picture lies on its side, and that says so, as a camera held sideways writes it.
    void writeTurnedBoxArt(const QString& name, QSize upright) const {
        // Orientation 6 asks for a quarter turn on display. An upright size of 100 by 200 is
        // therefore stored as 200 by 100, and a reader that ignores the mark gets the shape the
        // wrong way round.
        QImage picture(upright.transposed(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QBuffer jpeg;
        ASSERT_TRUE(jpeg.open(QIODevice::WriteOnly) && picture.save(&jpeg, "jpeg"));
        writeFileAtomically(boxArtPath(name).replace(".png", ".jpg"), withExifOrientation(jpeg.data(), 6));
    }

    // The text is width/height in pixels, such as "600/850". The tests take an empty one to mean
    // that the picture has not been measured yet.
    static QString storedRatio(const QString& name) {
        return TestLibrary::db()
            .queryValue("SELECT box2d_aspect_ratio FROM user_roms WHERE filename = ?", {name + ".nes"})
            .toString();
    }

    /// In the window; empty when no such item is visible.
    QRectF placeOf(const QString& name) const {
        const QQuickItem* item = journey.item(name);
        return item ? item->mapRectToScene(item->boundingRect()) : QRectF();
    }

    void waitForFrameOnSelection() {
        journey.waitFor([this] {
            const QRectF frame = placeOf("selectionFrame");
            // The places match exactly only when neither is moving. If frame and card are both
            // missing, their empty rectangles are equal, but a rectangle never contains a null
            // one, so the wait goes on.
            return frame == placeOf(QString("card_%1").arg(selected())) &&
                   placeOf("gridScroller").contains(frame);
        });
    }

    void waitForCentredCard() {
        journey.waitFor([this] {
            // 640 is the middle of a window 1280 wide. A card that is not visible has its centre
            // at 0 and so keeps the wait going.
            return std::abs(placeOf(QString("card_%1").arg(selected())).center().x() - 640) < 0.01;
        });
    }

    /// Waits for the page to have slid into place.
    void waitForPage() {
        journey.waitFor([this] { return !journey.item("tab_systems"); });
    }

    // Angles are in eighths of a degree, so 120 is one notch of a common wheel; a negative y
    // scrolls down.
    void turnWheel(QPoint angle, QPointF at = {640, 300}) {
        QWheelEvent event(at, journey.window().mapToGlobal(at), {}, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // A scroll view takes its speed from the times between the ticks, and ignores one that comes no later
        // than the event before it. The test library stamps the mouse's events on a count of its own, which
        // runs on from test to test in one process.
        wheelStamp = std::max(wheelStamp + std::max<qint64>(wheelTime.restart(), 1),
                              static_cast<qint64>(QTest::lastMouseTimestamp) + 1);
        // With the last stamp at 500, 7 ms gone since and the mouse at 900, the event gets
        // max(507, 901) = 901. The stamp thus grows by at least 1 with each tick, even for two
        // ticks in the same millisecond.
        event.setTimestamp(wheelStamp);
        QGuiApplication::sendEvent(&journey.window(), &event);
    }

    // Started at once, because restarting a timer that never ran is undefined.
    QElapsedTimer wheelTime = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    qint64 wheelStamp = 0;

    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&journey.window(), Qt::LeftButton, {}, from);
        // Ten even moves, 20 ms apart, give the view a drag with a speed where a single jump would
        // not: 400 pixels become steps of 40. The last move lands on the end point, so the release
        // adds no distance.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&journey.window(), from + (to - from) * step / 10, 20);
        QTest::mouseRelease(&journey.window(), Qt::LeftButton, {}, to, 20);
    }
};

TEST_F(GameViews, LookRightAtEverySizeInBothStyles) {
    useDemoLibrary();
    open<GamesGrid>("fanart", "M", "all");
    journey.press(Qt::Key_Right);
    const GameModel scraped = page->games()->games()[2];
    // The progress is reported directly, with no scrape behind it. 0.456 must read as 45%, cut off
    // and not rounded up to 46%.
    ScrapingProvider::instance().report(scraped.appSystemId, scraped.romname, {.fraction = 0.456});
    journey.waitForText("45%");
    for (const QString style : {"fanart", "box"}) {
        settings().updateGameViewMode("grid");
        settings().updateGameCarouselCardStyle(style);
        for (const QString size : {"S", "M", "L", "XL"}) {
            settings().updateGameGridColumns(size);
            waitForFrameOnSelection();
            journey.review("grid_" + style + '_' + size);
        }
        settings().updateGameViewMode("carousel");
        journey.review("carousel_" + style);

        const OrderedGames& games = page->games()->games();
        const auto bare = std::ranges::find_if(
            games, [&](const GameModel& game) { return page->games()->media().backdrop(game).isEmpty(); });
        // The demo library must hold a game without a backdrop, or this index would lie one past
        // the end.
        page->select(static_cast<int>(bare - games.begin()));
        journey.review("carousel_bare_" + style);
        // The next style's grids are then looked at with a selection near the end of the list.
        page->select(page->games()->count() - 2);
    }
}

TEST_F(GameViews, TheMenuSwitchesViewsAndChangesCardsLive) {
    openSystem("nes");
    journey.press(Qt::Key_Down);
    journey.press(PadButton::x);
    journey.waitForLayer("game_view_mode_overlay");
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    journey.waitForLayer("games_grid");
    EXPECT_EQ(selectedTitle(), "Brass Comet");

    journey.click("viewModeChip");
    journey.press(Qt::Key_Down, 2);
    // Each step to the right takes larger cards and fewer columns: from M with 6 to L with 5 and
    // XL with 4, then round to S with 7.
    for (const int columns : {5, 4, 7}) {
        journey.press(Qt::Key_Right);
        EXPECT_EQ(journey.screen<GamesGrid>()->geometry().columns(), columns);
    }
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Left);
    journey.review("view_mode_menu");
    // The choices took effect as they were made, so going back only closes the menu and must not
    // undo them.
    journey.press(Qt::Key_Backspace);
    EXPECT_EQ(settings().config().gameCarouselCardStyle, "box");

    journey.press(PadButton::x);
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    journey.waitForLayer("games_carousel");
    EXPECT_EQ(selectedTitle(), "Brass Comet");

    // Only stored values survive this, so the checks below show that the menu's choices were saved
    // and not merely applied.
    journey.restart();
    EXPECT_EQ(settings().config().gameViewMode, "carousel");
    EXPECT_EQ(settings().config().gameGridColumns, "S");
    EXPECT_EQ(settings().config().gameCarouselCardStyle, "box");
}

TEST_F(GameViews, TheGridWrapsWithinRowsAndColumns) {
    writeNumberedGames(13);
    open<GamesGrid>("fanart", "L");
    // Size L has 5 columns, so 13 games fill rows 0-4, 5-9 and 10-12. Left and right stay in the
    // row: 12 goes to 10 in the short one. Up and down stay in the column and skip places without
    // a game: below 8 would be 13, so it goes to 3, and 4 goes up to 9 because the last row has no
    // fifth card.
    const std::tuple<int, Qt::Key, int> moves[] = {
        {4, Qt::Key_Right, 0}, {12, Qt::Key_Right, 10}, {10, Qt::Key_Left, 12}, {5, Qt::Key_Left, 9},
        {8, Qt::Key_Down, 3},  {7, Qt::Key_Down, 12},   {4, Qt::Key_Up, 9},     {0, Qt::Key_Up, 10},
    };
    for (const auto& [from, key, to] : moves) {
        page->select(from);
        journey.press(key);
        EXPECT_EQ(selected(), to) << "from " << from;
    }
    waitForFrameOnSelection();

    // Makes Game 10 a favourite, which moves it to the front. The selection keeps its place and
    // not its game: index 10 now holds Game 09.
    journey.press(Qt::Key_Y);
    EXPECT_EQ(titles().first(), "Game 10");
    EXPECT_EQ(selected(), 10);
    // From the last row down to the first, where the favourite now stands and its badge can be
    // seen.
    journey.press(Qt::Key_Down);
    journey.waitFor([&] { return journey.item("favoriteBadge") != nullptr; });
    journey.press(Qt::Key_Backspace);
    EXPECT_FALSE(GamepadNavigationManager::layerNames().contains("games_grid"));
}

TEST_F(GameViews, TheGridFollowsTapsWheelDragsAndPinches) {
    writeNumberedGames(90);
    const GamesGrid& grid = open<GamesGrid>("fanart");
    waitForPage();
    const QQuickItem* scroller = journey.item("gridScroller");
    const auto offset = [&] { return scroller->property("contentY").toReal(); };
    const auto isStill = [&] { return !scroller->property("moving").toBool(); };

    journey.click("card_13");
    EXPECT_EQ(selected(), 13);
    journey.waitFor([&] { return placeOf("selectionFrame") == placeOf("card_13"); });
    // Selecting a card that is already in full view must not scroll the grid.
    EXPECT_EQ(offset(), 0);
    turnWheel({0, -240});
    journey.waitFor([&] { return offset() > 20 && isStill(); });
    const qreal wheeled = offset();
    drag({640, 600}, {640, 200});
    journey.waitFor([&] { return offset() > wheeled + 200 && isStill(); });
    // Scrolling by wheel or by drag leaves the selection where it was, even if its card goes out
    // of sight.
    EXPECT_EQ(selected(), 13);

    // Frozen only from here on: the scrolling above needs running time, while the pause between
    // two pinch steps is to be moved by hand.
    const FrozenClock frozen;
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    // The sequence is sent when the temporary object dies, so each statement that starts with
    // touch() delivers one event with both points.
    const auto touch = [&] { return QTest::touchEvent(&journey.window(), screen.get()); };
    // Qt Quick hands a touch point's move to the page with the next frame, which on a busy machine can
    // come after the clock has moved on.
    const auto spreadTo = [&](int distance) {
        // The spy is set up before the move, so that the frame which follows it can't be missed.
        QSignalSpy framed(&journey.window(), &QQuickWindow::afterAnimating);
        touch().move(0, {600 - distance / 2, 300}).move(1, {600 + distance / 2, 300});
        journey.window().update();
        ASSERT_TRUE(framed.wait(5000));
        QTest::qWait(50);
    };
    touch().press(0, {550, 300}).press(1, {650, 300});
    spreadTo(102);
    // The fingers came down 100 apart. At 142 the cards grow by one size, which leaves 5 columns
    // in place of 6.
    spreadTo(142);
    journey.waitFor([&] { return grid.geometry().columns() == 5; });
    journey.waitFor([&] { return journey.item("cardSizeLabel") != nullptr; });
    spreadTo(200);
    EXPECT_EQ(settings().config().gameGridColumns, "L") << "too soon after the last step";
    // Long enough for the size label to go and for the next step to be allowed.
    journey.advance(1200ms);
    EXPECT_FALSE(journey.item("cardSizeLabel"));
    // From 200 back to 90 is a pinch together, which returns to the smaller cards.
    spreadTo(90);
    journey.waitFor([&] { return grid.geometry().columns() == 6; });
    // Lets go where the last move ended: 600 - 45 and 600 + 45.
    touch().release(0, {555, 300}).release(1, {645, 300});
    EXPECT_EQ(selected(), 13);
    waitForFrameOnSelection();
}

TEST_F(GameViews, TheFirstRowComesBackToItsPlaceByEveryRoadToTheTop) {
    writeNumberedGames(70);
    // One tall and one wide picture give the first row cards of different heights, so its top edge
    // depends on their measured shapes.
    writeBoxArt("Game 01", {600, 850});
    writeBoxArt("Game 02", {850, 600});
    const std::pair<QSize, QString> layouts[] = {
        {{640, 480}, "S"}, {{1280, 720}, "M"}, {{1280, 800}, "L"}, {{1920, 1080}, "XL"}};
    for (const auto& [size, cards] : layouts) {
        SCOPED_TRACE(QString("%1x%2 %3").arg(size.width()).arg(size.height()).arg(cards).toStdString());
        // The window must exist before it can be resized, so the program can't be left for open()
        // to start.
        if (!Navigator::exists())
            start();
        journey.resize(size);
        const GamesGrid& grid = open<GamesGrid>("box", cards);
        // Measuring can change the height of the row, so the gap is meaningless before the shapes
        // are known.
        journey.waitFor([] { return !storedRatio("Game 02").isEmpty(); });
        const QQuickItem& scroller = journey.waitForItem("gridScroller");
        const QPointF middle(size.width() / 2.0, size.height() / 2.0);
        // From the scroller's top to the highest card of the first row, once nothing moves.
        const auto firstRowGap = [&] {
            std::optional<qreal> gap;
            // A default timer has already expired, but the empty `gap` differs from any number, so
            // the first pass sets the timer before it is asked.
            QDeadlineTimer still;
            journey.waitFor([&] {
                // If no card of the first row is in sight, the gap comes out huge and can't be
                // mistaken for the right one.
                qreal top = std::numeric_limits<qreal>::max();
                for (int card = 0; card < grid.geometry().columns(); ++card)
                    if (const QRectF place = placeOf(QString("card_%1").arg(card)); !place.isEmpty())
                        top = std::min(top, place.top());
                const qreal now = top - scroller.mapToScene({0, 0}).y();
                // Any change or movement starts the 150 ms afresh, so the result is a gap that has
                // held for that long.
                if (now != gap || scroller.property("moving").toBool())
                    still.setRemainingTime(150ms);
                gap = now;
                return still.hasExpired();
            });
            return *gap;
        };
        const auto backUpByPad = [&] {
            // Stops in the first row, where one more press would wrap to the last.
            while (selected() >= grid.geometry().columns())
                journey.press(Qt::Key_Up);
        };
        // At a hand's pace: the view takes its speed from the times between the ticks.
        const auto wheel = [&](int notches) {
            for (int tick = 0; tick < std::abs(notches); ++tick) {
                turnWheel({0, notches > 0 ? 120 : -120}, middle);
                QTest::qWait(30);
            }
        };
        const std::pair<const char*, std::function<void()>> roads[] = {
            {"down held, then up while the scroll still moves",
             [&] {
                 // With the clock frozen, the key repeats for exactly the 1200 ms that are
                 // advanced, and the way back starts while the scroll is still under way.
                 const FrozenClock frozen;
                 QTest::keyPress(&journey.window(), Qt::Key_Down);
                 journey.advance(1200ms);
                 QTest::keyRelease(&journey.window(), Qt::Key_Down);
                 backUpByPad();
             }},
            {"round the column to the last row and back",
             [&] {
                 // The selection is on card 0, so this wraps to the last row and the next press
                 // wraps back.
                 journey.press(Qt::Key_Up);
                 journey.press(Qt::Key_Down);
             }},
            {"the wheel",
             [&] {
                 wheel(-4);
                 // Twice as far up as it went down, so the scroll runs into the top and has to
                 // stop there.
                 wheel(8);
             }},
            {"drags",
             [&] {
                 wheel(-4);
                 // Each drag pulls the content down by half the window's height, at 720 from y 180
                 // to y 540. Two of them are meant to reach the top.
                 for (int times = 0; times < 2; ++times)
                     drag((middle - QPointF(0, size.height() / 4.0)).toPoint(),
                          (middle + QPointF(0, size.height() / 4.0)).toPoint());
             }},
        };
        // Measured before any scrolling, as the place that each road has to lead back to.
        const qreal first = firstRowGap();
        for (const auto& [road, back] : roads) {
            SCOPED_TRACE(road);
            back();
            EXPECT_EQ(selected(), 0);
            // A busy machine may hold a frame up for longer than the row seems to rest.
            (void)waitUntil([&] { return std::abs(firstRowGap() - first) < 0.5; }, 3s);
            EXPECT_NEAR(firstRowGap(), first, 0.5);
        }
        // Gone with its view, whose scroller the next page's must not be taken for.
        const QPointer closing = page;
        page->close();
        journey.waitFor([&] { return closing.isNull(); });
    }
}

TEST_F(GameViews, BoxArtShapesItsCardAndIsMeasuredAgainWhenItChanges) {
    writeNumberedGames(6);
    writeBoxArt("Game 00", {600, 850});
    writeBoxArt("Game 01", {200, 100});
    writeBoxArt("Game 02", {12'000, 800});
    writeTurnedBoxArt("Game 05", {100, 200});
    // The scan creates the rows that the statements below change, so it must come first.
    scanLibrary();
    // Ratios left from earlier: 1/1 contradicts Game 01's picture and must be replaced by 200/100.
    // Game 03 has no picture, so its 3/4 is used as it stands. 0/5 describes no shape, and Game
    // 04's card falls back to a square.
    for (const auto& [file, ratio] :
         {std::pair{"Game 01.nes", "1/1"}, {"Game 03.nes", "3/4"}, {"Game 04.nes", "0/5"}})
        library.db().execute(
            QString("UPDATE user_roms SET box2d_aspect_ratio = '%1' WHERE filename = '%2'").arg(ratio, file));

    const CardGrid& grid = open<GamesGrid>("box").geometry();
    journey.waitFor([] { return storedRatio("Game 00") == "600/850"; });
    EXPECT_EQ(storedRatio("Game 01"), "200/100");
    EXPECT_EQ(storedRatio("Game 05"), "100/200");
    // Height over width, the inverse of the stored ratio: 600/850 gives 1.417. The 12'000 by 800
    // picture gets a square card, and the turned JPEG counts as upright with 2.0.
    for (int card = 0; const double shape : {850.0 / 600, 0.5, 1.0, 4.0 / 3, 1.0, 2.0}) {
        const QRectF place = grid.rectOf(card++);
        EXPECT_NEAR(place.height() / place.width(), shape, 0.001);
        // All six cards share the first row at size M, and cards of different heights are centred
        // on one line.
        EXPECT_NEAR(place.center().y(), grid.rectOf(0).center().y(), 0.001);
    }

    writeBoxArt("Game 00", {300, 200});
    // The new picture has the old one's path, so the page is told that the game has changed; the
    // ratio must then be measured again.
    page->handleGameUpdated(page->games()->games()[0].key());
    journey.waitFor([] { return storedRatio("Game 00") == "300/200"; });
    EXPECT_LT(grid.rectOf(0).height(), grid.rectOf(0).width());
    waitForFrameOnSelection();
}

TEST_F(GameViews, TheSelectionStaysInViewWhileFarRowsAreMeasured) {
    for (int number = 1000; number < 1500; ++number) {
        writeGame("nes", QString("%1.nes").arg(number), false);
        writeBoxArt(QString::number(number), {20, 32});
    }
    open<GamesGrid>("box");
    // Wraps to the first card of the last row. With 6 columns that is 83 * 6 = 498, the game named
    // 1498, far below rows whose heights are still to be measured.
    journey.press(Qt::Key_Up);
    journey.waitFor([] { return !storedRatio("1499").isEmpty(); });
    waitForFrameOnSelection();
    const auto* art = journey.waitForItem("card_498").findChild<QQuickItem*>("cardArt");
    EXPECT_EQ(art->property("source"), boxArtPath("1498"));
    journey.waitFor([&] { return art->property("ready").toBool(); });
    // Cards exist only for the rows around the view, not for all 500 games.
    EXPECT_LT(journey.screen<GamesGrid>()->cards()->rowCount(), 60);
}

TEST_F(GameViews, AScrapeFromTheGridBringsBoxArt) {
    const ScraperServer server;
    start();
    ScraperServer::storeAccount();
    open<GamesGrid>("box");
    page->select(3);
    journey.click("scrapeChip");
    journey.waitForText("Scraping completed");
    // The shape must be stored and the picture shown as well: no placeholder may be left in sight.
    journey.waitFor([&] { return !storedRatio("Zephyr").isEmpty() && !journey.item("cardPlaceholder"); });
}

TEST_F(GameViews, DamagedPicturesShowThePlaceholder) {
    writeNumberedGames(3);
    writeBoxArt("Game 00", {600, 850});
    // The first 80 bytes only, so the file begins like a picture but can't be decoded.
    writeFileAtomically(boxArtPath("Game 00"), readFile(boxArtPath("Game 00")).first(80));
    writeFileAtomically(boxArtPath("Game 01"), {});
    // A whole file this time, but so large that the placeholder is expected all the same.
    writeBoxArt("Game 02", {12'000, 12'000});
    open<GamesGrid>("box");
    // The footer names the selected game once more.
    const auto showsPlaceholders = [&] {
        const QStringList texts = journey.visibleTexts();
        return texts.count("Game 00") + texts.count("Game 01") + texts.count("Game 02") == 4;
    };
    journey.waitFor(showsPlaceholders);
    // The middle one of the three, which has a neighbour on either side in the carousel.
    page->select(1);
    settings().updateGameViewMode("carousel");
    journey.waitFor(showsPlaceholders);
}

TEST_F(GameViews, TheCarouselShowsEachLetterOnce) {
    for (const QString name :
         {"Alpha", "alien", "Beta", "beta2", "Zed", "Éclat", "Ñu", "éden", "Ink", "ırmak", "(Demo) Bolt"})
        writeGame("nes", name + ".nes", false);
    const GamesCarousel& carousel = open<GamesCarousel>("fanart");
    // Case is ignored, so Alpha and alien share the A, and the part in brackets is passed over,
    // which puts (Demo) Bolt under B. Accented letters stand apart, after Z, and the dotless ı is
    // not merged with I.
    EXPECT_EQ(carousel.letters().join(""), "ABIZÉÑı");
    waitForPage();

    journey.click("letter_Z");
    EXPECT_EQ(selectedTitle(), "Zed");
    waitForCentredCard();
    journey.press(Qt::Key_Y);
    // Zed was the one game under Z. As a favourite it moves under the star, and its old letter
    // goes.
    EXPECT_EQ(carousel.letters().join(""), "★ABIÉÑı");
    const QStringList resorted = titles();
    // A fresh load must give the same order as the re-sorting in place, or the list would jump at
    // the next visit.
    await(page->loadGames());
    EXPECT_EQ(titles(), resorted);
    journey.click("letter_★");
    EXPECT_EQ(selectedTitle(), "Zed");
    waitForCentredCard();
}

TEST_F(GameViews, TheCarouselStopsAtItsEndsAndFollowsThePointer) {
    open<GamesCarousel>("box", "M", "all");
    waitForPage();
    // Unlike the grid's rows, the carousel does not wrap at its ends.
    journey.press(Qt::Key_Left);
    EXPECT_EQ(selected(), 0);
    journey.press(Qt::Key_Right);
    EXPECT_TRUE(SystemBackgroundProvider::instance().image().endsWith("nes/fanarts/Brass Comet.jpg"));
    // Half a notch is already enough for one card.
    turnWheel({0, -60});
    EXPECT_EQ(selected(), 1);
    // The larger of the two angles counts: 60 sideways moves one card on, and the 10 the other way
    // does not take it back.
    turnWheel({-60, 10});
    EXPECT_EQ(selected(), 2);
    waitForCentredCard();
    drag({900, 300}, {380, 300});
    journey.waitFor([&] { return selected() == 3; });
    waitForCentredCard();
    journey.click("card_2");
    EXPECT_EQ(selected(), 2);
    // More presses than there are games left, so the selection must stop at the last one.
    journey.press(Qt::Key_Right, 6);
    EXPECT_EQ(selectedTitle(), "Zephyr");
    waitForCentredCard();
}

TEST_F(GameViews, TheCarouselSelectsTheCardThatADragLeavesInTheMiddle) {
    open<GamesCarousel>("fanart");
    waitForPage();
    QTest::mousePress(&journey.window(), Qt::LeftButton, {}, {640, 300});
    for (const int x : {650, 670, 700})
        QTest::mouseMove(&journey.window(), {x, 300}, 20);
    // Whatever the key does while the button is down, the release decides. The drag has moved the
    // row by at most 60 pixels, so the first card is still the one in the middle.
    journey.press(Qt::Key_Right);
    QTest::mouseRelease(&journey.window(), Qt::LeftButton, {}, {700, 300}, 20);
    waitForCentredCard();
    EXPECT_EQ(selected(), 0);
}

TEST_F(GameViews, TheCarouselLetsGoQuietlyOfACardThatLeavesWhileHeld) {
    writeNumberedGames(40);
    open<GamesCarousel>("fanart");
    waitForPage();
    page->select(10);
    // A null offset means a release on the spot; the other goes on 300 pixels to the right before
    // it lets go.
    const std::pair<const char*, QPoint> goingOn[] = {{"let go", {}}, {"dragged on", {300, 0}}};
    for (const auto& [road, drag] : goingOn) {
        SCOPED_TRACE(road);
        waitForCentredCard();
        // The neighbour on the left is in sight but not selected, so a release on it would count
        // as a tap if the card were still there.
        const QPointer<QQuickItem> held = journey.item(QString("card_%1").arg(selected() - 1));
        ASSERT_TRUE(held);
        const QPoint at = held->mapToScene(held->boundingRect().center()).toPoint();
        QTest::mousePress(&journey.window(), Qt::LeftButton, {}, at);
        // Six cards further on, the held one is out of reach and the view gives it up.
        page->select(selected() + 6);
        // The view takes a card out of reach off the window at once and deletes it only later: the pointer's
        // next event can come in between.
        for (const QDeadlineTimer deadline(5s); held && held->window() && !deadline.hasExpired();)
            QCoreApplication::processEvents();
        ASSERT_TRUE(held && !held->window()) << "the card left the window while held";
        const int picked = selected();
        // The first move comes without a delay, because waiting would run the event loop and could
        // delete the card before the event reaches it.
        for (int step = 1; step <= (drag.isNull() ? 0 : 10); ++step)
            QTest::mouseMove(&journey.window(), at + drag * step / 10, step == 1 ? 0 : 20);
        QTest::mouseRelease(&journey.window(), Qt::LeftButton, {}, at + drag);
        processEvents();
        if (drag.isNull())
            EXPECT_EQ(selected(), picked) << "a card that has gone is not tapped";
        else
            journey.waitFor([&] { return selected() < picked; });
    }
}

TEST_F(GameViews, TheCarouselKeepsItsGameWhenTheListShrinks) {
    writeNumberedGames(40);
    open<GamesCarousel>("fanart");
    page->select(15);
    waitForCentredCard();
    // In LIKE the underscore stands for exactly one character, so Game 05, 15, 25 and 35 are left.
    // Game 15 moves from index 15 to 1, and the selection has to follow the game and not the
    // number.
    library.db().execute("DELETE FROM user_roms WHERE filename NOT LIKE 'Game _5.nes'");
    await(page->loadGames());
    EXPECT_EQ(selectedTitle(), "Game 15");
    waitForCentredCard();
}

TEST_F(GameViews, ATabChangeUnderTheCarouselLeavesItTheInput) {
    open<GamesCarousel>("fanart");
    // The pad's shoulder button switches the tab under the open page, which must neither close nor
    // lose the keys.
    journey.press(PadButton::lb);
    EXPECT_NE(AppScreen::instance().currentTab(), kSystemsTab);
    EXPECT_EQ(GamepadNavigationManager::activeLayerName(), "games_carousel");
    journey.press(Qt::Key_Right);
    EXPECT_EQ(selected(), 1);
    journey.press(PadButton::rb);
    EXPECT_EQ(AppScreen::instance().currentTab(), kSystemsTab);
    journey.press(Qt::Key_Right);
    EXPECT_EQ(selected(), 2);

    // Once more to another tab, and this time the page is closed from there. The input must then
    // pass to the tab's own layer, which the last press checks.
    journey.press(PadButton::lb);
    journey.press(Qt::Key_Backspace);
    EXPECT_FALSE(journey.screen<SystemGamesList>());
    journey.press(PadButton::rb);
    EXPECT_EQ(AppScreen::instance().currentTab(), kSystemsTab) << "the tab below has the input";
}

} // namespace
} // namespace lb::test
