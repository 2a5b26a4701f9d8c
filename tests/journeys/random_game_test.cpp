#include "support/journey/game_list_journey.h"

#include "input/gamepad_navigation.h"
#include "input/gamepad_navigation_manager.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/stub_emulator.h"
#include "ui/screens/game_views/card_settings.h"
#include "ui/screens/random_game/random_game_dialog.h"

#include <QQuickWindow>
#include <QTest>

#include <vector>

namespace lb::test {
namespace {

class RandomGame : public GameListJourney {
protected:
    RandomGame() { retroArch.installForNes(); }

    /// Spins, presses Play, and gives the game that came up.
    GameModel pick() {
        journey.press(PadButton::l3);
        const RandomGameDialog& dialog = journey.waitForScreen<RandomGameDialog>();
        journey.advance(1520ms);
        const GameModel game = dialog.shownGame();
        journey.press(Qt::Key_Return);
        return game;
    }

    /// Opens the dialog with its chip, once the last one has faded out, and gives it.
    RandomGameDialog& openWithTheChip() {
        journey.waitFor([] { return !Navigator::instance().findChild<RandomGameDialog*>(); });
        journey.click("randomChip");
        return journey.waitForScreen<RandomGameDialog>();
    }

    /// Twenty games in the carousel, the fourth selected. Gives its title.
    QString showCarouselOnTheFourthGame() {
        writeNumberedGames(20);
        openSystem("nes");
        SqliteConfigProvider::instance().updateGameViewMode("carousel");
        journey.waitForLayer("games_carousel");
        journey.press(Qt::Key_Right, 3);
        return selectedTitle();
    }

    const StubEmulator retroArch{library, "bin/retroarch"};
    const FrozenClock frozen;
};

TEST_F(RandomGame, SpinsRevealsAndSpinsAgain) {
    useDemoLibrary();
    openSystem("all");
    const RandomGameDialog& dialog = openWithTheChip();
    journey.advance(1519ms);
    EXPECT_FALSE(dialog.isRevealed());
    journey.advance(1ms);
    EXPECT_TRUE(dialog.isRevealed());
    EXPECT_EQ(dialog.systemName(), page->games()->systemOf(dialog.shownGame()).realName);
    journey.review("random_game");

    journey.press(PadButton::back);
    EXPECT_FALSE(dialog.isRevealed());
    journey.press(Qt::Key_Return);
    journey.click(QPoint(5, 700));
    EXPECT_TRUE(dialog.isShown());
    journey.press(Qt::Key_Backspace);
    journey.advance(5s);
    journey.waitForLayer("system_games_list");
    EXPECT_EQ(page->games()->selectedIndex(), 0);
    EXPECT_EQ(page->content(), SystemGamesList::List);
}

TEST_F(RandomGame, ClosingTheDialogLeavesTheCarouselWhereItWas) {
    const QString before = showCarouselOnTheFourthGame();
    for (const bool revealed : {false, true}) {
        SCOPED_TRACE(revealed);
        openWithTheChip();
        if (revealed)
            journey.advance(1520ms);
        journey.press(PadButton::b);
        // The page takes its input back a moment after the dialog has closed.
        for (const auto& [after, layer] :
             {std::pair{0ms, "random_dialog"}, {99ms, "random_dialog"}, {1ms, "games_carousel"}}) {
            journey.advance(after);
            EXPECT_EQ(GamepadNavigationManager::activeLayerName(), QString(layer));
        }
        journey.advance(1s);
        journey.waitForLayer("games_carousel");
        EXPECT_EQ(selectedTitle(), before);
    }
}

// Each road out of the dialog that a player with a pad and a pointer may take. Whatever the pad and the
// pointer still do once the dialog has gone reaches the carousel, which must neither step nor drift. A
// wheel or a touchpad's momentum goes on turning for a moment after B, in either card style.
TEST_F(RandomGame, NoRoadOutOfTheDialogMovesTheCarousel) {
    const QString before = showCarouselOnTheFourthGame();
    VirtualPad& pad = journey.pad();
    QQuickWindow& window = journey.window();
    QPoint onLeftCard;
    // Each notch at its own time after B. The notches after the first come once the dialog has faded out,
    // as a late frame brings them.
    const auto wheelUpAfterB = [&](std::vector<Milliseconds> notches) {
        return [&, notches] {
            QTest::mouseMove(&window, onLeftCard);
            journey.press(PadButton::b);
            Milliseconds elapsed{};
            for (const Milliseconds at : notches) {
                journey.advance(at - elapsed);
                if (at != notches.front())
                    journey.waitFor([] { return !Navigator::instance().findChild<RandomGameDialog*>(); });
                elapsed = at;
                journey.turnWheel(onLeftCard, 1);
            }
        };
    };

    const std::pair<const char*, std::function<void()>> roads[] = {
        {"B held, then let go",
         [&] {
             pad.press(PadButton::b);
             journey.advance(400ms);
             pad.release(PadButton::b);
         }},
        {"B let go after Backspace has closed it",
         [&] {
             pad.press(PadButton::b);
             QTest::keyClick(&window, Qt::Key_Backspace);
             journey.advance(300ms);
             pad.release(PadButton::b);
         }},
        {"a stick resting off centre and trembling",
         [&] {
             pad.moveLeftStick(-0.3, 0.1);
             journey.press(PadButton::b);
             for (const double lean : {-0.32, -0.28, -0.31})
                 pad.moveLeftStick(lean, 0.1);
             journey.advance(400ms);
             pad.moveLeftStick(0, 0);
         }},
        {"the d-pad held through the close",
         [&] {
             pad.press(PadButton::up);
             journey.press(PadButton::b);
             journey.advance(400ms);
             pad.release(PadButton::up);
         }},
        {"the pointer resting on the card to the left, with a wheel tick while the dialog is open",
         [&] {
             QTest::mouseMove(&window, onLeftCard);
             journey.turnWheel(onLeftCard, 1);
             journey.press(PadButton::b);
             QTest::mouseMove(&window, onLeftCard + QPoint(1, 1));
         }},
        {"a wheel notch as B closes it", wheelUpAfterB({0ms})},
        {"a wheel notch 50 ms after B", wheelUpAfterB({50ms})},
        {"a wheel notch 100 ms after B", wheelUpAfterB({100ms})},
        // A wheel still turning when the page takes its input back, its notches slowed by a late frame.
        {"wheel notches 0 and 150 ms after B", wheelUpAfterB({0ms, 150ms})},
        {"wheel notches 50, 150 and 300 ms after B", wheelUpAfterB({50ms, 150ms, 300ms})},
    };
    for (const QString& style : {kFanartCards, kBoxCards}) {
        SqliteConfigProvider::instance().updateGameCarouselCardStyle(style);
        const QQuickItem& leftCard =
            journey.waitForItem(QString("card_%1").arg(page->games()->selectedIndex() - 1));
        onLeftCard = leftCard.mapToScene(leftCard.boundingRect().center()).toPoint();
        for (const auto& [road, leave] : roads) {
            SCOPED_TRACE(style + ": " + road);
            openWithTheChip();
            journey.advance(GamepadNavigation::kLockOut);
            leave();
            journey.advance(1s);
            journey.waitForLayer("games_carousel");
            EXPECT_EQ(selectedTitle(), before);
            // So that one road that fails does not fail those after it.
            page->select(static_cast<int>(titles().indexOf(before)));
            journey.waitFor([&] {
                const QQuickItem* card = journey.item(QString("card_%1").arg(page->games()->selectedIndex()));
                return card && std::abs(card->mapRectToScene(card->boundingRect()).center().x() - 640) < 0.5;
            });
        }

        // Once the dialog has gone, the wheel turns the carousel as ever.
        openWithTheChip();
        journey.press(PadButton::b);
        journey.advance(400ms);
        journey.waitFor([] { return !Navigator::instance().findChild<RandomGameDialog*>(); });
        journey.turnWheel(onLeftCard, 1);
        EXPECT_EQ(titles().indexOf(selectedTitle()), titles().indexOf(before) - 1) << style;
        journey.turnWheel(onLeftCard, -1);
        EXPECT_EQ(selectedTitle(), before) << style;
    }
}

TEST_F(RandomGame, WithoutGamesItSaysSo) {
    start();
    Navigator::instance().push(new RandomGameDialog({}, {}), Navigator::Presentation::Modal);
    journey.press(Qt::Key_Return);
    journey.press(PadButton::back);
    journey.waitForText("No games available");
    journey.review("random_game_empty");
    journey.click("Close");
    EXPECT_FALSE(journey.screen<RandomGameDialog>());
}

class RandomGameInView : public RandomGame, public testing::WithParamInterface<const char*> {};

TEST_P(RandomGameInView, StartsThePickOnceWhateverIsPressed) {
    writeNumberedGames(20);
    openSystem("nes");
    // The card's settings tab, which takes A for itself.
    journey.press(PadButton::lb);
    SqliteConfigProvider::instance().updateGameViewMode(GetParam());
    const SystemGamesList::Content view = page->content();

    const GameModel game = pick();
    EXPECT_EQ(selectedTitle(), game.name);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Y, Qt::Key_Return})
        journey.press(key);
    const QQuickItem* back = journey.item("backChip");
    ASSERT_TRUE(back);
    QTest::mouseClick(&journey.window(), Qt::LeftButton, {},
                      back->mapToScene(back->boundingRect().center()).toPoint());
    ASSERT_TRUE(page->isShown());
    EXPECT_EQ(page->content(), view);

    ASSERT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));
    EXPECT_TRUE(retroArch.waitForStart().contains(game.romPath));
    retroArch.quit();
    ASSERT_TRUE(advanceUntil([&] { return page->content() == view; }));
    EXPECT_EQ(selectedTitle(), game.name);
    EXPECT_EQ(retroArch.startCount(), 1);
    EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1"), 0);
    journey.press(Qt::Key_Backspace);
    EXPECT_FALSE(journey.screen<SystemGamesList>());
}

INSTANTIATE_TEST_SUITE_P(Views, RandomGameInView, testing::Values("list", "grid", "carousel"));

TEST_F(RandomGame, LeavingThePageCallsTheStartOff) {
    openSystem("nes");
    pick();
    journey.press(Qt::Key_Backspace);
    EXPECT_FALSE(journey.screen<SystemGamesList>());
    journey.advance(5s);
    EXPECT_FALSE(GameService::instance().isSessionActive());
    EXPECT_EQ(retroArch.startCount(), 0);
}

} // namespace
} // namespace lb::test
