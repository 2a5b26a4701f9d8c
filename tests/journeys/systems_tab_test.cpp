/*
 * Drives the browser of systems in its two views, grid and carousel, and checks its cards, its
 * selection and what a scan does to both. Tests arrange files and rows first, since startIn()
 * stores the view and starts the app at once; later changes go through the config provider or
 * straight to the database, followed by a refresh. Results are read back from cards(), current()
 * and the items on screen. Some tests hold the scan with a FrozenClock and look at single frames
 * around the start's rehearsal, whose work must be over before the first real list appears.
 */
#include "audio/sfx_service.h"
#include "data/sqlite_database_provider.h"
#include "data/system_settings.h"
#include "data/user_config.h"
#include "i18n/translation.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/journey/library_journey.h"
#include "support/stub_emulator.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/screens/launch/launch_failed_dialog.h"
#include "ui/screens/scraper/scraper_content.h"
#include "ui/screens/systems/initial_setup_widget.h"
#include "ui/screens/systems/my_systems.h"
#include "ui/screens/systems/scan_panels.h"
#include "ui/screens/systems/system_list_builder.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/file_picker.h"
#include "ui/widgets/turning_item.h"

#include <QQuickWindow>
#include <QTest>

namespace lb::test {
namespace {

class SystemsTab : public LibraryJourney {
protected:
    static SqliteConfigProvider& config() { return SqliteConfigProvider::instance(); }

    MySystems& browser() { return journey.waitForScreen<MySystems>(); }
    QString current() { return browser().current().folderName; }

    /// Each card as "folder:count".
    QString cards() {
        QStringList listed;
        for (const SystemInfo& item : browser().items())
            listed.append(item.folderName + ':' + QString::number(item.numOfRoms));
        // Keeps the order of the screen, so one comparison checks which cards there are, their
        // order and their counts.
        return listed.join(' ');
    }

    // The view has to be stored before start(), which reads it. The grid's input layer is called
    // my_systems_list, hence the choice of name.
    void startIn(const QString& viewMode) {
        SqliteService::saveUserConfig({{"system_view_mode", viewMode}});
        start();
        journey.waitForLayer(viewMode == "carousel" ? "my_systems_carousel" : "my_systems_list");
    }

    // Writes to the table behind the app's back, so a running app needs a refresh before its cards
    // follow. Both texts go into the statement as they stand; a file name with a single quote
    // would end the literal early.
    static void setColumns(const QString& fileName, const QString& assignments) {
        TestLibrary::db().execute("UPDATE user_roms SET " + assignments + " WHERE filename = '" + fileName +
                                  "'");
    }

    /// Starts while the start-up scan is due, and gives the start's rehearsal of the lists.
    QQuickItem* startWithTheScan() {
        // Callers store scan_on_startup first, or the panel waited for here would not come.
        start();
        journey.waitForScreen<ScanProgressPanel>();
        QQuickItem* rehearsal = nullptr;
        // Searches the whole tree of visual items. The lambda calls itself, so it needs a
        // std::function whose name it can capture.
        const std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
            // QML adds a suffix of its own to the class names of its types, so only the beginning
            // is compared. With no match the result stays null, which the callers check.
            if (QString(item->metaObject()->className()).startsWith("Rehearsal"))
                rehearsal = item;
            for (QQuickItem* child : item->childItems())
                find(child);
        };
        find(journey.window().contentItem());
        return rehearsal;
    }

    /// Drags through the given offsets from the middle of the window, and lets go.
    void drag(const QList<QPoint>& offsets) {
        QQuickWindow* window = &journey.window();
        const QPoint middle(window->width() / 2, window->height() / 2);
        QTest::mousePress(window, Qt::LeftButton, {}, middle);
        // The offset reached so far. Goals are counted from the middle of the window and not from
        // one another: {0, 80} and then {0, 60} goes 80 down and 20 back up.
        QPoint at;
        for (const QPoint& goal : offsets) {
            // Moves in eight steps, as a drag is recognised by the pointer's way and not by one
            // jump. For a goal 520 to the right the steps are 65 apart, and the eighth lands
            // exactly on the goal.
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(window, middle + at + (goal - at) * step / 8);
            at = goal;
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, middle + at);
    }
};

TEST_F(SystemsTab, ListsTheLastGameAndTheVisibleSystemsWithTheirCounts) {
    writeSampleGames();
    scanLibrary();
    setColumns("Amber Quest.nes", "last_played = '2025-03-01T10:00:00'");
    setColumns("Dune Racer.sfc", "last_played = '2025-03-02T10:00:00', play_time = 7200, is_favorite = 1");
    startIn("grid");
    // Leaves the recent card for the one after it, so the scan has a selection to keep that is not
    // simply the first.
    journey.press(Qt::Key_Right);
    await(config().scanSystems());
    journey.waitFor([&] { return browser().count() == 6; });
    // The systems add up to the first total: 1 + 4 + 2 = 7. The recent and favourite cards show a
    // game that is already among those.
    EXPECT_EQ(cards(), "recent_Dune Racer.sfc:1 all:7 favorites:1 gb:1 nes:4 snes:2");
    EXPECT_EQ(current(), "all");
    // play_time is in seconds: 7200 / 3600 = 2 hours.
    journey.waitForText("TIME PLAYED: 2 HOURS");

    // A hidden system's games still count. The selection stays on its card as cards before it go, and
    // falls back on the first card once its own has gone.
    journey.click("card_snes");
    EXPECT_EQ(current(), "snes");
    config().toggleSystemHidden("nes");
    EXPECT_EQ(current(), "snes");
    // Two cards in front of snes go in different ways: the recent one by a setting, the favourites
    // because no game is left in them once the database has been read again.
    config().updateHideRecentCard(true);
    setColumns("Dune Racer.sfc", "is_favorite = 0");
    await(SqliteDatabaseProvider::instance().refresh());
    EXPECT_EQ(cards(), "all:7 gb:1 snes:2");
    EXPECT_EQ(current(), "snes");
    config().toggleSystemHidden("snes");
    EXPECT_EQ(browser().selectedIndex(), 0);
    config().toggleSystemHidden("snes");

    // nes is still hidden from above, so hiding these three leaves no card at all.
    for (const char* folder : {"all", "gb", "snes"})
        config().toggleSystemHidden(folder);
    journey.waitForText(translate("no_systems_found"));
    // With no cards there is nothing to move to or to open, and the two keys must do nothing.
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    EXPECT_EQ(journey.screen<SystemGamesList>(), nullptr);
}

TEST_F(SystemsTab, TheAllCardCountsGamesButNotTracks) {
    writeGame("nes", "Amber Quest.nes", false);
    writeGame("nes", "Brass Comet.nes", false);
    library.writeRom("music/Anchor.mp3");
    library.writeRom("music/Breaker.ogg");
    scanLibrary();
    startIn("grid");

    EXPECT_EQ(cards(), "all:2 music:2 nes:2");
    // The count is given in two places, on the card and by findBrowsedSystem(), and the two have
    // to agree.
    EXPECT_EQ(findBrowsedSystem("all")->romCount, 2);
    journey.waitForText("2 Games");
}

TEST_F(SystemsTab, TheGridKeepsTheSelectionInViewAndOpensIt) {
    // Without a demo library the sample games take its place. The thirteen systems added next give
    // the grid more cards than fit on the screen in either case.
    if (!useDemoLibrary())
        writeSampleGames();
    for (const char* game :
         {"gba/A.gba", "gbc/A.gbc", "n64/A.z64", "sms/A.sms", "gg/A.gg", "psx/A.chd", "c64/A.d64",
          "mame/A.zip", "ws/A.ws", "tg16/A.pce", "atari2600/A.a26", "scv/A.bin", "intellivision/A.int"})
        library.writeRom(game);
    scanLibrary();
    startIn("grid");
    journey.review("systems_grid");
    config().updateSystemGridColumns("S");
    journey.review("systems_grid_small");

    config().updateSystemGridColumns("XL");
    // Up from the first card goes round to the far end of the grid, which therefore has to scroll
    // to bring the selection into view.
    journey.press(PadButton::up);
    const QString folder = current();
    EXPECT_GE(browser().selectedIndex(), 8);
    // Scrolling and the selection frame take time, so this waits until the card and the frame
    // cover the same rectangle. Rounding to whole pixels keeps small fractions from telling them
    // apart.
    journey.waitFor([&] {
        const auto onScreen = [](const QQuickItem* item) {
            return item->mapRectToScene(item->boundingRect()).toRect();
        };
        const QQuickItem* card = journey.item("card_" + folder);
        return card && onScreen(card) == onScreen(&journey.waitForItem("selectionFrame")) &&
               onScreen(card).bottom() < 660;
    });
    journey.review("systems_grid_large");

    // Opened twice with no wait between, as a hurried double press would do; only one page may
    // come of it.
    browser().open();
    browser().open();
    EXPECT_EQ(Navigator::instance().findChildren<SystemGamesList*>().size(), 1);
    EXPECT_EQ(journey.waitForScreen<SystemGamesList>().system().folderName, folder);
    journey.press(PadButton::b);
    journey.waitForLayer("my_systems_list");
    // The selection has to survive the visit to the page, so a opens the same system again.
    journey.press(PadButton::a);
    EXPECT_EQ(journey.waitForScreen<SystemGamesList>().system().folderName, folder);
}

TEST_F(SystemsTab, TheCarouselFollowsPadAndPointerAndScansWhenPulled) {
    useDemoLibrary();
    scanLibrary();
    startIn("carousel");
    journey.review("systems_carousel_first");
    // Unlike the grid, the carousel does not go round: left on the first card stays there, and
    // more presses to the right than there are cards stop at the last.
    journey.press(Qt::Key_Left);
    EXPECT_EQ(browser().selectedIndex(), 0);
    journey.press(PadButton::right, 20);
    const int last = browser().count() - 1;
    EXPECT_EQ(browser().selectedIndex(), last);
    EXPECT_TRUE(SystemBackgroundProvider::instance().image().endsWith("/grid/snes-background.webp"));

    // The selected index changes first and the position moves after it. Drags and clicks depend on
    // where the cards lie, so they have to wait until the two agree.
    const auto waitForPage = [&](int page) {
        journey.waitFor([&] { return journey.waitForItem("systemsCarousel").property("position") == page; });
        EXPECT_EQ(browser().selectedIndex(), page);
    };
    waitForPage(last);
    // Pulling to the right brings earlier cards in. The index only has to fall; how far is left
    // open.
    drag({{520, 0}});
    journey.waitFor([&] { return browser().selectedIndex() < last; });
    journey.click("name_NES");
    EXPECT_EQ(current(), "nes");
    waitForPage(browser().selectedIndex());
    const int nes = browser().selectedIndex();
    // Takes the card before nes, or the one after it if nes comes first.
    const QString beside = browser().items()[nes > 0 ? nes - 1 : nes + 1].folderName;
    journey.click("card_" + beside);
    EXPECT_EQ(current(), beside);
    journey.click("card_nes");
    EXPECT_EQ(current(), "nes");
    waitForPage(nes);
    journey.review("systems_carousel");

    // The pull that starts a scan lies between the two distances: 74 down is not enough. The
    // second drag goes to 80 and back to 60 before it lets go and still scans, so the farthest
    // point counts and not the last one.
    drag({{0, 74}});
    EXPECT_FALSE(config().isScanning());
    drag({{0, 80}, {0, 60}});
    EXPECT_TRUE(config().isScanning());
    journey.waitForLayer("my_systems_carousel");
    EXPECT_EQ(current(), "nes");

    // Hiding the card at the end must leave the position in line with the selection, and its name
    // must go from the screen.
    config().toggleSystemHidden("snes");
    waitForPage(browser().selectedIndex());
    EXPECT_EQ(journey.item("name_SNES"), nullptr);

    // The view is exchanged while the app runs, and the new one has to take over the selection.
    config().updateSystemViewMode("grid");
    journey.waitForLayer("my_systems_list");
    EXPECT_EQ(current(), "nes");
}

TEST_F(SystemsTab, CustomPicturesReplaceTheNameUnlessTheyCannotBeRead) {
    scanLibrary();
    const QString logo = library.userData("media/nes/wheels/Amber Quest.png");
    const QString background = library.userData("media/nes/fanarts/Brass Comet.jpg");
    const QString broken = library.write("broken.png", "no picture");
    // Three cases: nes gets two good pictures, snes two that cannot be read, and gb good ones with
    // its logo hidden.
    const std::tuple<QString, QString, QString, bool> settings[] = {
        {"nes", logo, background, false}, {"snes", broken, broken, false}, {"gb", logo, background, true}};
    for (const auto& [system, logoPath, backgroundPath, hideLogo] : settings) {
        // The call takes the background before the logo, the other way round from the tuples
        // above.
        SqliteService::setSystemCustomImages(system, backgroundPath, logoPath);
        SqliteService::setSystemHideLogo(system, hideLogo);
    }
    startIn("grid");

    for (const char* picture : {"cardLogo_nes", "cardBackground_nes", "cardBackground_gb"})
        journey.waitFor([&] { return journey.waitForItem(picture).property("ready").toBool(); });
    // snes falls back on its name because its logo cannot be read, while the name of nes has given
    // way to its logo.
    journey.waitForText("SNES");
    EXPECT_EQ(journey.item("NES"), nullptr);
    EXPECT_EQ(journey.item("cardLogo_gb"), nullptr);
    journey.review("systems_custom_pictures");
}

TEST_F(SystemsTab, TheRecentCardPlaysItsGameOrSaysWhyNot) {
    const QString rom = writeGame("nes", "Dr. Zephyr and the Long Road to the Lighthouse.nes", false);
    scanLibrary();
    // There is just the one game, so the statement needs no condition.
    library.db().execute("UPDATE user_roms SET last_played = '2025-03-01T10:00:00'");
    const StubEmulator emulator(library, "bin/retroarch");
    emulator.putOnPath();
    emulator.addCore("nestopia_libretro.so");
    startIn("grid");
    journey.press(PadButton::start);
    // The recent card stands for a game and not for a system, so start has no dialog to open and
    // says so.
    journey.waitForText(translate("system_settings_not_available"));

    journey.press(PadButton::a);
    // Looked at right after the press: the cards are already out of the way before the emulator
    // has started.
    EXPECT_EQ(journey.item("card_nes"), nullptr);
    ASSERT_TRUE(advanceUntil([&] { return emulator.startCount() == 1; }));
    // The game comes last on the command line and as a single argument, spaces and all.
    EXPECT_EQ(emulator.waitForStart().last(), rom);
    ASSERT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));
    // Time counts as play only while the session is active, hence the wait before. 90 seconds are
    // 1.5 minutes and are shown as 1.
    journey.advance(90s);
    emulator.quit();
    ASSERT_TRUE(advanceUntil([&] { return journey.showsText("TIME PLAYED: 1 MINUTE"); }));
    journey.review("systems_grid_plain_recent");

    // Two rows of the largest squares would be taller than the grid.
    config().updateSystemGridColumns("XL");
    journey.review("systems_grid_large_recent");
    // The recent card is still selected after the game, so current() names it.
    const QQuickItem& recent = journey.waitForItem("card_" + current());
    EXPECT_GT(recent.width(), 900);
    EXPECT_GE(recent.mapToScene({}).y(), 69);
    EXPECT_LE(recent.mapToScene({0, recent.height()}).y(), 657);

    config().updateSystemViewMode("carousel");
    journey.review("systems_carousel_plain_recent");
    journey.press(PadButton::start);
    journey.waitForText(translate("settings_not_available_recent"));
    // The file goes while its card stays, so the launch has to fail.
    QFile::remove(rom);
    QStringList sounds;
    // The connection ends with this object. It is declared after the list and so destroyed before
    // it, and no late sound can reach a list that is gone.
    const QObject listener;
    QObject::connect(&SfxService::instance(), &SfxService::played, &listener,
                     [&](const QString& sound) { sounds.append(sound); });
    journey.click("footerEnter");
    // Exactly one sound: the button in the footer and the launch behind it must not each play
    // their own.
    EXPECT_THAT(sounds, testing::ElementsAre("sounds/enter.wav"));
    ASSERT_TRUE(advanceUntil([&] { return journey.screen<LaunchFailedDialog>(); }));
    journey.press(PadButton::a);
    journey.waitForLayer("my_systems_carousel");
    // After the failure has been dismissed, the carousel must take presses again and show the next
    // card.
    journey.press(PadButton::right);
    EXPECT_EQ(current(), "all");
    EXPECT_NE(journey.item("card_all"), nullptr);
}

TEST_F(SystemsTab, TheCarouselLetsTheRecentCardGoAndMakesItAgain) {
    // Enough systems that the recent card, which shows its game's name, falls out of the carousel's reach at
    // the far end and is made again on the way back.
    writeSampleGames();
    writeGame("gba", "Glass Harbour.gba", false);
    writeGame("n64", "Hollow Peak.z64", false);
    scanLibrary();
    setColumns("Zephyr.nes", "last_played = '2025-03-01T10:00:00'");
    startIn("carousel");
    const QQuickItem& carousel = journey.waitForItem("systemsCarousel");
    ASSERT_TRUE(browser().current().isRecentGame);
    const int last = browser().count() - 1;
    const int reach = carousel.property("reach").toInt();
    // If the last card were within reach of the first, the recent card would never be let go and
    // the way back would prove nothing.
    ASSERT_GT(last, reach);

    // One press for each card between the ends. Waiting for the position lets the carousel arrive
    // at the far end before the way back begins.
    for (const auto& [button, page] : {std::pair{PadButton::right, last}, std::pair{PadButton::left, 0}}) {
        journey.press(button, last);
        journey.waitFor([&] { return carousel.property("position") == page; });
    }
    EXPECT_TRUE(browser().current().isRecentGame);
    // The card made again must show the name of its game; being selected is not enough.
    journey.waitForText("ZEPHYR");
}

TEST_F(SystemsTab, AFailedScanShowsItsErrorAndCanBeTriedAgain) {
    start();
    // The scan writes to user_config, so this refusal makes it fail, and the panel has to pass on
    // the database's own message.
    library.refuse("UPDATE ON user_config");
    config().scanSystems();
    journey.waitForText("disk full");
    journey.review("systems_scan_failed");

    library.acceptWrites();
    journey.press(PadButton::a);
    // browser() waits for the cards to come in place of the error, so the count is read after the
    // second scan.
    EXPECT_EQ(browser().count(), 4);

    // The scan rests between two systems for as long as the clock does.
    const FrozenClock frozen;
    config().scanSystems();
    // The scan stands still with the clock, which is why one fixed percentage can be waited for.
    journey.waitForText(translate("percentage_completed", {{"percentage", "23"}}));
    journey.review("systems_scanning");
    EXPECT_TRUE(journey.showsText(translate("scanning_systems_roms")));
}

// The software renderer compiles the programs that make a picture's smaller levels afresh in every start:
// the rehearsal has the first of them made before its effects, never in the same frame.
TEST_F(SystemsTab, TheRehearsalMakesAPicturesSmallerLevelAndThenItsEffectsInFramesOfTheirOwn) {
    scanLibrary();
    SqliteService::saveUserConfig({{"scan_on_startup", 1}});
    // Holds the scan until advanceUntil() moves the clock on, so the rehearsal is still there to
    // be found and watched.
    const FrozenClock frozen;
    QQuickItem* rehearsal = startWithTheScan();
    ASSERT_NE(rehearsal, nullptr);
    // A part is shown while its repeater has items. One that cannot be found counts as not shown,
    // so this can also be asked before or after the part exists.
    const auto shows = [&](const char* part) {
        const auto* repeater = rehearsal->findChild<QQuickItem*>(part);
        return repeater && repeater->property("count").toInt() > 0;
    };

    // What each frame has of the two, looked at as it is handed over to be drawn.
    QList<std::pair<bool, bool>> frames;
    const QObject watching;
    // Qt emits afterAnimating on the UI thread before the scene is passed on for rendering, so
    // item properties can be read here and are those the frame will have. The watching object is
    // declared after the list and ends the connection before the list goes.
    QObject::connect(&journey.window(), &QQuickWindow::afterAnimating, &watching, [&] {
        frames.append({shows("rehearsedLevels"), shows("rehearsedEffects")});
    });
    journey.waitFor([&] { return rehearsal->property("steps").toList().isEmpty(); });
    ASSERT_TRUE(advanceUntil([&] { return journey.screen<MySystems>() != nullptr; }));
    // Waits until the effects have been seen and are gone again. That they are not shown would
    // also be true before they had begun, so the recorded frames are asked as well.
    ASSERT_TRUE(advanceUntil([&] {
        return !shows("rehearsedEffects") && std::ranges::any_of(frames, &std::pair<bool, bool>::second);
    }));

    const auto levels = std::ranges::find_if(frames, [](const auto& frame) { return frame.first; });
    const auto effects = std::ranges::find_if(frames, [](const auto& frame) { return frame.second; });
    ASSERT_NE(levels, frames.end());
    ASSERT_NE(effects, frames.end());
    // Both iterators point into the same list, so the smaller one is the earlier frame.
    EXPECT_LT(levels, effects);
    EXPECT_TRUE(std::ranges::none_of(frames, [](const auto& frame) { return frame.first && frame.second; }));
    EXPECT_FALSE(shows("rehearsedLevels"));
}

TEST_F(SystemsTab, TheGridAfterTheStartsScanHasItsLogosOrNamesAndItsGlyphsInItsFirstFrame) {
    scanLibrary();
    SqliteService::saveUserConfig({{"scan_on_startup", 1}});
    const FrozenClock frozen;
    QQuickItem* rehearsal = startWithTheScan();

    // The start's rehearsal, which decodes pictures among its work, is over. Its last step waits for a pause
    // of the scan to begin.
    ASSERT_NE(rehearsal, nullptr);
    journey.waitFor([&] { return rehearsal->property("steps").toList().isEmpty(); });
    journey.advance(SqliteConfigProvider::kPauseBetweenSystems);
    // Waits for a stretch of 300 ms in which the UI thread had nothing new to hand over. What the
    // list shows later is then not mixed up with the tail of the rehearsal.
    EXPECT_TRUE(waitUntil([&] { return journey.framesWithin(300ms).synchronized == 0; }, 5s));

    // Whatever of a card's logo or name, or of the footer's pad glyphs, is not there yet.
    const auto shows = [](const QQuickItem* item) {
        // The readiness is reported by a direct child and not by the item asked about; a missing
        // item counts as not shown.
        return item && std::ranges::any_of(item->childItems(), [](const QQuickItem* child) {
                   return child->property("ready").toBool();
               });
    };
    // Reads the cards of MySystems, so that screen has to exist; the frame handler below tests for
    // it before it calls this.
    const auto lacking = [&] {
        QStringList missing;
        for (const SystemInfo& card : journey.screen<MySystems>()->items()) {
            const QQuickItem* logo = journey.item("cardLogo_" + card.folderName);
            // A card passes if the logo's parent says that it shows the name instead, or if it has
            // a child that is ready. The logo item is tested first, as the parent is reached
            // through it.
            if (!logo || !(logo->parentItem()->property("showsName").toBool() || shows(logo->parentItem())))
                missing.append(card.folderName);
        }
        for (const char* control : {"footerSettings", "footerEnter"})
            if (!shows(journey.item(control)))
                missing.append(control);
        return missing;
    };
    // Looked at as each frame is handed over to be drawn.
    std::optional<QStringList> firstFrame;
    const QObject watching;
    QObject::connect(&journey.window(), &QQuickWindow::afterAnimating, &watching, [&] {
        // Recorded once. A logo that arrives a frame later must not hide that the first frame was
        // without it.
        if (!firstFrame && journey.screen<MySystems>())
            firstFrame = lacking();
    });
    ASSERT_TRUE(advanceUntil([&] { return firstFrame.has_value(); }));
    EXPECT_EQ(*firstFrame, QStringList());
}

TEST_F(SystemsTab, TheScanSpinnerTurnsWithoutTheUiThreadAndRestsOnceHidden) {
    start();
    {
        // Frozen for this block only, so that the scan can run to its end afterwards.
        const FrozenClock frozen;
        config().scanSystems();
        journey.waitForText(translate("percentage_completed", {{"percentage", "23"}}));
        // Once the panel's last change is on the screen, only the spinner moves. Other work of the start
        // (the lists' rehearsal, pictures arriving) may still change the screen for a while on a busy
        // machine, so it is enough that such a stretch comes; were the UI thread part of the spinner's
        // frames, none ever would.
        EXPECT_TRUE(waitUntil(
            [&] {
                // Swapped frames reached the screen; synchronized ones needed the UI thread. Five
                // or more of the first and none of the second in half a second means that the
                // spinner turns without that thread.
                const Journey::FramesDrawn turning = journey.framesWithin(500ms);
                return turning.swapped >= 5 && turning.synchronized == 0;
            },
            10s));
    }
    ASSERT_TRUE(advanceUntil([&] { return journey.screen<MySystems>() != nullptr; }));

    // The scraper's tab keeps its spinner, hidden, once its content is there.
    openTab("scraper");
    // The tab is there before its content is, so both are waited for; until then its spinner has a
    // reason to show.
    journey.waitFor([&] {
        const ScraperContent* tab = journey.screen<ScraperContent>();
        return tab && tab->property("content").value<Screen*>();
    });
    QList<TurningItem*> spinners;
    const std::function<void(QQuickItem*)> gather = [&](QQuickItem* item) {
        if (auto* spinner = qobject_cast<TurningItem*>(item))
            spinners.append(spinner);
        for (QQuickItem* child : item->childItems())
            gather(child);
    };
    gather(journey.window().contentItem());
    // With an empty list, a check that none is visible would pass without proving anything.
    ASSERT_FALSE(spinners.isEmpty());
    // The start's rehearsal may still draw a loading panel unseen for two frames as the scan ends.
    const auto rehearsed = [](const QQuickItem* item) {
        // Looks at the item itself and then at its parents up to the root, since a spinner lies
        // somewhere inside the rehearsal.
        for (; item; item = item->parentItem())
            if (QString(item->metaObject()->className()).startsWith("Rehearsal"))
                return true;
        return false;
    };
    journey.waitFor([&] {
        // Gathered afresh in each try, as the rehearsal may have deleted items found in the last
        // one.
        spinners.clear();
        gather(journey.window().contentItem());
        return std::ranges::none_of(
            spinners, [&](const QQuickItem* spinner) { return rehearsed(spinner) && spinner->isVisible(); });
    });
    EXPECT_TRUE(std::ranges::none_of(spinners, &QQuickItem::isVisible));
    // A hidden spinner that went on turning would keep the window drawing, and the half second of
    // stillness would not come.
    EXPECT_TRUE(journey.waitUntilStill(500ms));
}

TEST_F(SystemsTab, AnEmptyLibraryAsksForAFolder) {
    // A text file beside the system folders is no game, so the scan ends with no system.
    library.writeRom("notes.txt");
    scanLibrary();
    // Stored after scanLibrary(), so the time shown is this one and not that of the scan.
    SqliteService::saveUserConfig({{"last_scan", "2025-01-01T00:05:00"}});
    start();
    journey.waitForScreen<InitialSetupWidget>();
    // Month, day and hour are written without a leading zero and the minutes with one, so 00:05
    // becomes 0:05.
    journey.waitForText("Last scan: 1/1/2025 0:05");
    EXPECT_TRUE(journey.showsText("Found 0 systems"));
    journey.review("systems_empty");

    // The explanation needs a width of 690: one pixel less leaves it out.
    journey.resize({689, 600});
    EXPECT_FALSE(journey.showsText(translate("how_it_works")));
    journey.resize({690, 600});
    EXPECT_TRUE(journey.showsText(translate("how_it_works")));

    library.write("more/gb/Fern Valley.gb", "rom");
    journey.click(translate("change_folder"));
    journey.waitForScreen<FilePicker>().choose(library.path("more"));
    // The new folder holds one Game Boy game, which is counted on its own card and on the one for
    // all.
    EXPECT_EQ(cards(), "all:1 gb:1");
}

} // namespace
} // namespace lb::test
