/*
 * Opens a system's game list and works the details card beside it by pad, keyboard and mouse. The
 * fixture fills the library and reaches the card through the page that the list journey has
 * opened; the tests then compare the card with the configuration, the database and the files. Much
 * of the card's behaviour depends on time: pictures and descriptions wait for the selection to
 * rest, a long text scrolls, and a video starts late. Tests of these stop the clock and advance it
 * by exact steps.
 */
#include "support/journey/game_list_journey.h"

#include "audio/music_player_service.h"
#include "data/emulator_choice.h"
#include "data/emulator_queries.h"
#include "library/sqlite_config_provider.h"
#include "online/cloud/sync_manager.h"
#include "support/cloud_server.h"
#include "ui/screens/game_details/game_details_card_list.h"

#include <QFile>
#include <QQuickWindow>

namespace lb::test {
namespace {

class GameDetails : public GameListJourney {
protected:
    /// Scans, and gives "Amber Quest.nes" its metadata.
    void scanWithMetadata(const QString& description = "Tea &amp; <b>trouble</b>") {
        scanLibrary();
        // Several values reach the card in another form: the rating 15 is shown as 7.5, the
        // release date as 1994, and the description with its entity decoded but its tags left as
        // plain text.
        library.db().insert("user_screenscraper_metadata", {{"app_system_id", "nes"},
                                                            {"filename", "Amber Quest.nes"},
                                                            {"real_name", "Amber Quest Deluxe"},
                                                            {"description_en", description},
                                                            {"developer", "Lamplight"},
                                                            {"players", "1-2"},
                                                            {"release_date", "1994-03-21"},
                                                            {"rating", 15},
                                                            {"is_fully_scraped", 1}});
    }

    // The tabs form a ring, so one step back from the general tab arrives at the settings. This
    // relies on the card opening on the general tab.
    void openSettings(const QString& system) {
        openSystem(system);
        journey.press(PadButton::lb);
        journey.waitForText("Game Settings");
    }

    // Compares just the last part of the source's path. An empty name therefore waits for an item
    // that shows no picture, while an item that does not exist keeps the wait going.
    void waitForPicture(const QString& item, const QString& fileName) {
        journey.waitFor([&] {
            const QQuickItem* picture = journey.item(item);
            return picture && picture->property("source").toString().section('/', -1) == fileName;
        });
    }

    // Dereferences the page's card, so a system has to be open before this is called.
    [[nodiscard]] GameDetailsCardList& card() const { return *page->card(); }
    [[nodiscard]] static const ConfigModel& config() { return SqliteConfigProvider::instance().config(); }
};

TEST_F(GameDetails, ShowsTheGameOnEveryTab) {
    scanWithMetadata();
    // 3599 seconds are 59 whole minutes and 59 seconds; the card drops the rest and shows 59M, one
    // second short of the hour.
    library.db().execute("UPDATE user_roms SET play_time = 3599 WHERE filename = 'Amber Quest.nes'");
    openSystem("nes");
    waitForPicture("card_logo", "Amber Quest.png");
    for (const char* text : {"Amber Quest Deluxe", "Amber Quest.nes", "7.5", "59M"})
        journey.waitForText(text);
    EXPECT_EQ(journey.item("card_sync"), nullptr);

    journey.press(PadButton::rb);
    // Opening the game info tab is remembered in the configuration, and leaving it for another tab
    // takes that back.
    EXPECT_TRUE(config().showGameInfo);
    for (const char* text : {"Tea & <b>trouble</b>", "Lamplight", "1-2", "1994"})
        EXPECT_NE(journey.item(text), nullptr) << text;

    // The tab stays while the list moves.
    journey.press(Qt::Key_Up);
    // The game above has no metadata, so the tab must show its hints and keep nothing of the game
    // before it.
    journey.waitForText("Incomplete Metadata");
    journey.waitForText("Log in to ScreenScraper");
    EXPECT_FALSE(journey.showsText("Lamplight"));
    waitForPicture("card_fanart", "");

    journey.click("card_tab_settings");
    EXPECT_FALSE(config().showGameInfo);
    // E steps forward from the last tab to the first, and Q steps back over the same seam.
    journey.press(Qt::Key_E);
    EXPECT_EQ(card().currentTab(), DetailTab::general);
    journey.press(Qt::Key_Q);
    EXPECT_EQ(card().currentTab(), DetailTab::settings);
}

TEST_F(GameDetails, AFastRunLooksNothingUpUntilItRests) {
    const FrozenClock frozen;
    openSystem("nes");
    waitForPicture("card_logo", "Amber Quest.png");
    journey.waitForText("PLAY");

    // A move is noted before each selection, because the pace has to be known as fast by the time
    // the card gets its game. With the clock stopped, the run cannot come to rest by itself.
    page->pace()->noteMove("A");
    for (const int row : {1, 3, 2}) {
        page->pace()->noteMove("A");
        page->select(row);
    }
    // The title follows the last of the rows at once, while the logo stays empty until the
    // selection has rested.
    EXPECT_EQ(journey.waitForItem("card_title").property("text"), "Cinder Run");
    EXPECT_EQ(journey.waitForItem("card_logo").property("source"), "");

    journey.advance(300ms);
    waitForPicture("card_logo", "Cinder Run.png");
}

TEST_F(GameDetails, AFastRunShowsEachGamesOwnDescriptionAndARestThePreferredOne) {
    const FrozenClock frozen;
    scanLibrary();
    const auto describe = [this](const QString& fileName, const ColumnValues& descriptions) {
        ColumnValues row{{"app_system_id", "nes"}, {"filename", fileName}};
        row.append(descriptions);
        library.db().insert("user_screenscraper_metadata", row);
    };
    // The two games differ in what a fast run can find: the first has English, the other has
    // Spanish and German but no English. Row 1 has no metadata at all.
    describe("Amber Quest.nes", {{"description_en", "Amber"}, {"description_de", "Bernstein"}});
    describe("Cinder Run.nes", {{"description_es", "Ceniza"}, {"description_de", "Asche"}});
    library.db().upsert("user_screenscraper_credentials", {"id", 1}, {{"preferred_language", "de"}});
    openSystem("nes");
    journey.waitForText("PLAY");
    // At rest the preferred German text wins, although an English one exists.
    EXPECT_EQ(card().description(), "Bernstein");

    // The lists read no descriptions: the card finds the one that a fast run shows, English first.
    page->pace()->noteMove("A");
    for (const int row : {1, 2}) {
        page->pace()->noteMove("A");
        page->select(row);
    }
    EXPECT_EQ(card().game().romname, "Cinder Run.nes");
    // Without an English text the run shows the Spanish one, even though German is preferred; the
    // German text comes when the run rests.
    EXPECT_EQ(card().description(), "Ceniza");
    page->pace()->noteMove("A");
    page->select(1);
    // A game without a description has to clear the text, or that of the game before would stand
    // under the wrong title.
    EXPECT_EQ(card().description(), "");
    page->pace()->noteMove("A");
    page->select(2);
    EXPECT_EQ(card().description(), "Ceniza");

    journey.advance(300ms);
    journey.waitFor([&] { return card().description() == "Asche"; });
}

TEST_F(GameDetails, ALongDescriptionScrollsHoldsAndStartsOver) {
    const FrozenClock frozen;
    // 120 repeats of 14 characters make 1680, enough to make the text taller than its view, so
    // that there is something to scroll.
    scanWithMetadata(QString("A long story. ").repeated(120));
    openSystem("nes");
    journey.click("card_tab_game_info");
    journey.waitFor([&] { return journey.item("card_description") != nullptr; });
    QQuickItem* text = journey.item("card_description");
    const auto offset = [text] { return text->property("contentY").toReal(); };

    journey.advance(2s);
    // The text holds for its first two seconds and then moves by 20 a second, so the third second
    // ends at 20.
    EXPECT_EQ(offset(), 0);
    journey.advance(1s);
    EXPECT_EQ(offset(), 20);
    // An update of the game that is already shown must not start the text over: the offset goes on
    // to 40 and does not return to 0.
    page->handleGameUpdated(card().game().key());
    journey.advance(1s);
    EXPECT_EQ(offset(), 40);

    // The last offset is the height of the content less that of the view. Jumping there saves
    // scrolling through the whole text.
    const qreal end = text->property("contentHeight").toReal() - text->height();
    text->setProperty("contentY", end);
    journey.advance(2500ms);
    // The end is held for at least two and a half seconds, so that the last lines can be read.
    EXPECT_EQ(offset(), end);
    journey.advance(1050ms);
    EXPECT_EQ(offset(), 0);
    journey.advance(100ms);
    // A tenth of a second at 20 a second gives 2, so the second round is already moving at the
    // same speed.
    EXPECT_EQ(offset(), 2);
}

TEST_F(GameDetails, TheVideoTakesOverFromTheScreenshotAndStartSwitchesItsSound) {
    const FrozenClock frozen;
    scanWithMetadata();
    // The file is written before the list opens, so that the preview can find it for the first
    // game.
    writeVideo("nes", "Amber Quest");
    openSystem("nes");
    SqliteConfigProvider::instance().updateVideoSound(true);
    // Time spent on the general tab does not count towards the video's delay, which starts with
    // the change of tab below.
    journey.advance(5s);
    journey.press(PadButton::rb);
    journey.advance(2s);
    journey.waitFor([&] { return page->preview()->isReady(); });
    // After two seconds the video is loaded but held: no item shows it and the music keeps its
    // volume. The third second lets it play.
    EXPECT_TRUE(page->preview()->isPaused());
    EXPECT_FALSE(MusicPlayerService::instance().isDucked());
    EXPECT_EQ(journey.item("card_video"), nullptr);

    journey.advance(1s);
    journey.waitFor([&] {
        const QQuickItem* video = journey.item("card_video");
        if (!video)
            return false;
        // Samples a point inside the video from the window itself. The item's existence alone
        // would not show that a frame has been drawn, so the grab is repeated until the test
        // video's green appears.
        const QColor pixel = journey.window().grabWindow().pixelColor(video->mapToScene({50, 50}).toPoint());
        return pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60;
    });

    EXPECT_FALSE(page->preview()->isMuted());
    EXPECT_TRUE(MusicPlayerService::instance().isDucked());
    journey.press(PadButton::start);
    // One press has to change three things together: the stored setting, the preview's sound and
    // the music, which comes back up when the video falls silent.
    EXPECT_FALSE(config().videoSound);
    EXPECT_TRUE(page->preview()->isMuted());
    EXPECT_FALSE(MusicPlayerService::instance().isDucked());
    journey.click("card_sound");
    EXPECT_TRUE(config().videoSound);

    // The file is let go of for as long as a scrape may replace it.
    ScrapingProvider::instance().report("nes", "Amber Quest.nes", {"fetching_metadata", 0.1});
    // Even an explicit request must leave the source empty while the scrape is reported. No
    // request follows the finish, so the source that returns then is brought back by the finish
    // itself.
    page->preview()->schedule();
    journey.advance(2s);
    EXPECT_TRUE(page->preview()->source().isEmpty());
    ScrapingProvider::instance().finish("nes", "Amber Quest.nes");
    journey.advance(2s);
    EXPECT_FALSE(page->preview()->source().isEmpty());

    // Leaving the game info tab lets go of the file at once, without any time passing.
    journey.press(PadButton::lb);
    EXPECT_TRUE(page->preview()->source().isEmpty());
}

TEST_F(GameDetails, TheButtonsActOnTheGameWhicheverTabIsOpen) {
    openSettings("nes");
    journey.click("card_favorite");
    EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1 AND filename = 'Amber Quest.nes'"), 1);
    EXPECT_EQ(journey.waitForItem("card_favorite").property("label"), "Favorite");
    journey.click("card_favorite");
    EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1"), 0);

    // With the settings open, this button acts on the selected setting and must not start the
    // game. The Play button on the card still does.
    journey.press(PadButton::a);
    EXPECT_EQ(page->content(), SystemGamesList::List);
    journey.click("card_play");
    EXPECT_EQ(page->content(), SystemGamesList::Launching);
}

TEST_F(GameDetails, SettingsChangeOneGameAndNotItsNamesake) {
    // Points the search path at a folder without programs, so that a RetroArch installed on the
    // machine cannot be found and spoil the check that no core can be chosen yet.
    qputenv("PATH", library.path("no programs").toUtf8());
    writeGame("nes", "a/Twin.nes", false);
    writeGame("nes", "b/Twin.nes", false);
    scanLibrary();
    library.db().execute("UPDATE user_roms SET play_time = 7200, last_played = '2024-01-01T10:00:00'");
    openSettings("all");
    // Both games have the same file name, so only the full path tells them apart in the queries.
    const QString own = "user_roms WHERE rom_path = '" + card().game().romPath + "' AND ";

    journey.press(PadButton::a);
    journey.waitForText("Play time reset");
    EXPECT_EQ(library.count(own + "play_time = 0 AND last_played IS NULL"), 1);
    // The namesake keeps its 7200 seconds, which shows that the reset went by path and not by file
    // name.
    EXPECT_EQ(library.count("user_roms WHERE play_time = 7200"), 1);
    EXPECT_FALSE(journey.showsText("2H"));

    // A core cannot be chosen until RetroArch is set up.
    journey.press(Qt::Key_Down, 3);
    journey.press(PadButton::a);
    EXPECT_EQ(library.count("user_roms WHERE app_emulator_unique_id IS NOT NULL"), 0);

    SqliteService::saveDetectedEmulatorPath(kRetroArchName, "/opt/retroarch");
    // Leaving the tab and returning makes the settings take up the emulator path saved just
    // before; the steps down to the core are then made again.
    journey.click("card_tab_general");
    journey.click("card_tab_settings");
    journey.press(Qt::Key_Down, 3);
    journey.press(PadButton::a);
    const QString core = SqliteService::getEmulatorsForSystemCurrentOs("nes").first().uniqueId;
    EXPECT_EQ(library.count(own + "app_emulator_unique_id = '" + core + "'"), 1);
    EXPECT_EQ(library.count("user_roms WHERE app_emulator_unique_id IS NOT NULL"), 1);
    // The list in memory has to carry the choice as well as the database, or a launch from it
    // could still use the old core.
    EXPECT_EQ(page->games()->selectedGame()->emulatorName, core);

    journey.click("System Default");
    EXPECT_EQ(library.count("user_roms WHERE app_emulator_unique_id IS NOT NULL"), 0);
}

TEST_F(GameDetails, DeletesAfterAskingAndKeepsTheGameWhenThatFails) {
    openSystem("all");
    page->select(3);
    journey.click("card_tab_settings");
    const QString rom = library.roms("snes/Dune Racer.sfc");
    // Opens the question for the selected game and waits for its title, so that the steps after it
    // cannot act before the dialog is there.
    const auto ask = [&] {
        journey.click("Delete Game");
        journey.waitForLayer("delete_game_dialog");
        journey.waitForText("\"Dune Racer\"");
    };

    ask();
    // A click beside the dialog and the pad's back button must both leave the game alone.
    journey.click(QPoint(5, 5));
    journey.press(PadButton::b);
    journey.waitForLayer("system_games_list");
    journey.waitFor([&] { return !journey.showsText("cannot be undone"); });

    // The database refuses to delete the row, and the ROM file must then survive too; otherwise
    // the list would keep a game that can no longer be played.
    library.refuse("DELETE ON user_roms");
    ask();
    journey.press(PadButton::a);
    journey.waitForText("Could not delete the game");
    journey.waitFor([&] { return !journey.showsText("cannot be undone"); });
    EXPECT_EQ(selectedTitle(), "Dune Racer");
    EXPECT_TRUE(QFile::exists(rom));

    library.acceptWrites();
    ask();
    journey.press(PadButton::a);
    // The selection moves to the game before the deleted one, from row 3 to row 2.
    journey.waitFor([&] { return card().game().name == "Cinder Run"; });
    EXPECT_FALSE(titles().contains("Dune Racer"));
    EXPECT_FALSE(QFile::exists(rom));
    EXPECT_FALSE(QFile::exists(library.userData("media/snes/wheels/Dune Racer.png")));
    EXPECT_EQ(SqliteConfigProvider::instance().totalGames(), 6);
}

TEST_F(GameDetails, DeletingTheLastGameLeavesTheEmptyPanel) {
    openSettings("gb");
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    journey.waitForLayer("delete_game_dialog");
    journey.press(Qt::Key_Return);
    journey.waitFor([&] { return page->content() == SystemGamesList::Empty; });
    // With no game left there is nothing for these buttons to act on. They are pressed to show
    // that the empty panel copes with them.
    journey.press(PadButton::rb);
    journey.press(PadButton::start);
}

TEST_F(GameDetails, TheCloudSwitchReachesTheFooterAndSyncsAtOnce) {
    CloudServer server;
    // The token has to be stored before the start, since the application signs in with it while
    // starting.
    journey.secrets.write("auth_token", server.addAccount().token());
    scanLibrary();
    library.db().execute("UPDATE user_roms SET cloud_sync_enabled = 0");
    start();
    journey.waitFor([] { return SyncManager::instance().active()->isAuthenticated(); });
    openSettings("all");
    journey.waitForText("Sync off");

    // For a signed-in player the first setting is the cloud switch; in the signed-out tests the
    // same press resets the play time.
    journey.press(PadButton::a);
    EXPECT_EQ(library.count("user_roms WHERE cloud_sync_enabled = 1"), 1);
    journey.waitFor([&] { return journey.item("cloud_switch") != nullptr; });
    const auto state = SyncManager::instance().active()->getGameSyncState("Amber Quest.nes");
    ASSERT_TRUE(state);
    // The provider already has a state other than disabled, so switching on started the sync
    // without a new launch or a return to the list.
    EXPECT_NE(state->status, GameSyncStatus::disabled);
    EXPECT_FALSE(journey.showsText("Sync off"));

    journey.click("cloud_switch");
    journey.waitForText("Sync off");
    EXPECT_EQ(library.count("user_roms WHERE cloud_sync_enabled = 1"), 0);

    // When the change cannot be stored, the failure is logged and the footer's switch stays off,
    // in step with the database.
    library.refuse("UPDATE ON user_roms");
    journey.press(PadButton::a);
    EXPECT_TRUE(library.log().contains("Cloud-sync status update failed: "));
    ASSERT_NE(journey.item("cloud_switch"), nullptr);
    EXPECT_EQ(journey.item("cloud_switch")->property("value"), false);
}

TEST_F(GameDetails, EveryTabFitsBothWindowSizes) {
    CloudServer server;
    journey.secrets.write("auth_token", server.addAccount().token());
    // The demo library may be absent. The sample games then stand in, with metadata for one of
    // them, so that both kinds of game are there to be shown.
    const bool hasDemo = useDemoLibrary();
    if (!hasDemo)
        scanWithMetadata();
    openSystem("nes");
    // Selects the first game whose title does or does not come from a scrape. The list must hold
    // such a game, because a search without a result gives a row past its end.
    const auto selectFirst = [&](bool scraped) {
        const OrderedGames& games = page->games()->games();
        const auto found = std::ranges::find(games, scraped, &GameModel::nameIsScrapedTitle);
        page->select(static_cast<int>(found - games.begin()));
    };

    selectFirst(false);
    journey.review("details_bare");
    card().setTab(DetailTab::gameInfo);
    journey.review("details_not_scraped");
    selectFirst(true);
    journey.review("details_info");
    if (hasDemo) {
        page->select(static_cast<int>(titles().indexOf("Amber Courier")));
        journey.advance(3s);
        journey.waitFor([&] { return journey.item("card_video") != nullptr; });
        // Paused, so that the frame does not change while the pictures are compared.
        page->preview()->setPaused(true);
        journey.review("details_video");
    }
    card().setTab(DetailTab::general);
    journey.review("details_general");
    card().setTab(DetailTab::settings);
    journey.review("details_settings");
    journey.click("Delete Game");
    journey.review("details_delete");
}

} // namespace
} // namespace lb::test
