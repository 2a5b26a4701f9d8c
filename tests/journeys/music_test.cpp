/*
 * Plays real sound files through the music page and checks that the list, the panel, the player
 * and the audio engine agree. The tests write tracks into the music system, start one from its
 * list and then change the selection, the order, the page or the window around it. Since the
 * player is a singleton, a track goes on when its page is left, and the tests look at it from the
 * system cards, other tabs and a running game. Several also wait for the window to stop drawing,
 * because an animation that nobody sees must not keep asking for frames.
 */
#include "support/journey/game_list_journey.h"

#include "audio/music_player_service.h"
#include "base/files.h"
#include "data/system_settings.h"
#include "data/user_config.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "platform/audio_engine.h"
#include "support/gif_files.h"
#include "support/music_files.h"
#include "support/stub_emulator.h"
#include "ui/screens/music/music_library.h"
#include "ui/screens/music/visualizer_levels.h"
#include "ui/widgets/app_notification.h"

#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QTest>

namespace lb::test {
namespace {

class Music : public GameListJourney {
protected:
    /// Only the first has a cover, and the last has no tags.
    void writeTracks() {
        createFolder(library.roms("music"));
        writeTone(
            library.roms("music/Anchor.mp3"),
            {.title = "Anchor Song", .artist = "The Keepers", .album = "Tides", .cover = sampleCover()});
        // It has a title but no artist, so the panel has to fill in "Unknown Artist" when it
        // plays.
        writeTone(library.roms("music/Breaker.flac"), {.title = "Breaker Waltz"});
        writeTone(library.roms("music/Cove.ogg"));
    }

    void playFirstTrack() {
        openSystem("music");
        journey.press(PadButton::a);
        waitForTrack("Anchor");
    }

    void waitForTrack(const QString& name) {
        // The order of the conditions matters: activeTrack() is dereferenced only after the player
        // says that it is playing. Comparing the start of the name spares callers the extension.
        journey.waitFor([&] {
            return player().isPlaying() && AudioEngine::instance().hasMusic() &&
                   player().activeTrack()->romname.startsWith(name);
        });
    }

    void leaveList() {
        journey.press(PadButton::b);
        journey.waitFor([&] { return !journey.item("titleList"); });
    }

    /// Waits until half a second passes without a frame.
    [[nodiscard]] bool comesToRest() const {
        // Each frame puts the deadline back to 500 ms, so it expires only after a whole gap
        // without one. If frames keep coming, the wait gives up and the result is false. The
        // listener is declared after the deadline and so destroyed first, which cuts the
        // connection before the deadline it refers to is gone.
        QDeadlineTimer quiet(500ms);
        const QObject listener;
        QObject::connect(&journey.window(), &QQuickWindow::afterAnimating, &listener,
                         [&] { quiet.setRemainingTime(500ms); });
        return waitUntil([&] { return quiet.hasExpired(); });
    }

    [[nodiscard]] QImage pictureOf(const QString& name) {
        const QQuickItem& item = journey.waitForItem(name);
        // The item's scene coordinates serve directly as pixels of the grabbed window, which fits
        // a pixel ratio of 1.
        return journey.window().grabWindow().copy(item.mapRectToScene(item.boundingRect()).toRect());
    }

    [[nodiscard]] static MusicPlayerService& player() { return MusicPlayerService::instance(); }
    [[nodiscard]] static QString toast() { return AppNotification::instance().text(); }
};

TEST_F(Music, ThePanelFollowsTheSelectionWhileATrackPlaysOn) {
    writeTracks();
    SqliteService::saveUserConfig({{"game_view_mode", "grid"}});
    playFirstTrack();
    journey.waitForText("Anchor Song • The Keepers");
    journey.waitForText("Tides");
    journey.waitFor([&] { return journey.item("playingMark") && !journey.item("noCover"); });

    journey.click("seekBar");
    EXPECT_GE(player().position(), 29s);
    journey.press(PadButton::down);
    journey.waitForText("Breaker Waltz");
    EXPECT_FALSE(journey.showsText("Tides"));
    // Breaker is selected but Anchor plays. The panel has no length for Breaker yet, and the click
    // on its seek bar must leave Anchor at 29 seconds or later.
    EXPECT_EQ(page->music()->length(), 0);
    journey.click("seekBar");
    EXPECT_GE(AudioEngine::instance().musicPosition(), 29s);

    // The seek takes Anchor to its end, so the player moves on to Breaker by itself. Breaker is
    // already selected, and the play button therefore pauses it.
    AudioEngine::instance().seekMusic(60s);
    journey.waitForText("Breaker Waltz • Unknown Artist");
    journey.click("musicPlay");
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(journey.item("playingMark"), nullptr);

    journey.click("Cove");
    journey.click("musicPlay");
    waitForTrack("Cove");
    journey.waitFor([&] { return journey.item("noCover") && journey.showsText("01:00"); });
    // Cove was started by hand, so no notice may name it. The one from Breaker's own start may
    // still be showing.
    EXPECT_TRUE(toast().isEmpty() || toast().startsWith("Breaker Waltz"));
    // Minutes are not folded into hours: 4500 seconds read 75:00.
    EXPECT_EQ(page->music()->timeText(75 * 60), "75:00");

    journey.click("musicBack");
    journey.waitForLayer("my_systems_list");
    openSystem("music");
    // A page opened afresh selects the track that is playing, not its first row.
    EXPECT_EQ(selectedTitle(), "Cove");
    EXPECT_TRUE(player().isPlaying());
}

TEST_F(Music, LoopsAndFavouritesReorderTheListAndThePlaylistAlike) {
    writeTracks();
    playFirstTrack();
    // Up from the first row wraps round to Cove, the last. Looping it puts Cove in row 0 and moves
    // Anchor, which plays on, from row 0 to row 1.
    journey.press(PadButton::up);
    journey.press(PadButton::back);
    EXPECT_EQ(toast(), "Loop on");
    EXPECT_EQ(titles(), QStringList({"Cove", "Anchor", "Breaker"}));
    EXPECT_EQ(page->music()->loopingRow(), 0);
    EXPECT_EQ(page->music()->playingRow(), 1);
    journey.press(PadButton::back);
    EXPECT_EQ(toast(), "Loop off");

    journey.click("Breaker");
    journey.press(PadButton::a);
    waitForTrack("Breaker");
    journey.click("musicLoop");
    // Looping leaves Breaker in the last row, 2. Making it a favourite is what lifts it to row 0.
    EXPECT_EQ(page->music()->loopingRow(), 2);

    journey.click("musicFavorite");
    EXPECT_EQ(titles().first(), "Breaker");
    // The list and the playlist are both sorted again. Comparing keys shows that the player still
    // points at the same track and not at whatever now has its old place.
    EXPECT_EQ(player().currentTrack()->key(), page->games()->selectedGame()->key());
    EXPECT_EQ(page->music()->playingRow(), 0);
    journey.press(PadButton::down);
    EXPECT_TRUE(page->music()->isFavorite());
    journey.press(PadButton::y);
    // A sum of 0 means that Y took the mark off Breaker. Had it marked another track, the sum
    // would be 2.
    EXPECT_EQ(library.db().queryValue("SELECT SUM(is_favorite) FROM user_roms").toInt(), 0);
    EXPECT_EQ(player().currentTrack()->key(), page->games()->selectedGame()->key());

    journey.press(PadButton::l3);
    EXPECT_EQ(toast(), "Shuffle on");
    // The page may still be sliding in, so the pointer follows the button.
    journey.waitFor([&] {
        const QPoint shuffle = journey.waitForItem("musicShuffle").mapToScene({10, 10}).toPoint();
        // Two places 2 pixels apart make the pointer move in every attempt, even when the button
        // has come to a stop.
        for (const int step : {0, 2})
            QTest::mouseMove(&journey.window(), shuffle + QPoint(step, 0));
        return journey.showsText("RANDOM");
    });
    journey.click("musicShuffle");
    EXPECT_FALSE(journey.showsText("RANDOM"));
    EXPECT_FALSE(player().isShuffleEnabled());
}

TEST_F(Music, TheSelectionFollowsThePlayerPastACorruptTrack) {
    writeTracks();
    // The broken file keeps the name and the row of the first track, so A tries it first and the
    // player has to go on to Breaker.
    writeFileAtomically(library.roms("music/Anchor.mp3"), "not a sound");
    openSystem("music");
    journey.press(PadButton::a);
    waitForTrack("Breaker");
    journey.waitFor([&] { return selectedTitle() == "Breaker"; });
}

TEST_F(Music, AToneRaisesItsOwnBarAndAPauseStopsTheFrames) {
    writeTracks();
    playFirstTrack();
    // The bars move by the frame, and a small window draws more of those in software.
    journey.resize({640, 480});
    const SpectrumBands& bands = journey.waitForItem("visualizer").findChild<VisualizerLevels*>()->bands();
    // 1 kHz falls into the tenth band.
    journey.waitFor([&] {
        // The tenth bar has to pass 0.4 while no other passes 0.2, so a tone that spills into its
        // neighbours does not count.
        const auto raised = std::ranges::count_if(bands.bars(), [](float bar) { return bar > 0.2f; });
        return bands.bars()[9] > 0.4f && raised == 1;
    });

    const QImage picture = pictureOf("visualizer");
    const auto brightness = [&](int band) {
        // The 31 bands share the middle 95% of the width, and this is the centre of one. In a
        // picture 1000 pixels wide, band 9 is read at 1000 * (0.025 + 0.95 * 9.5 / 31), which
        // rounds to 316.
        const int x = qRound(picture.width() * (0.025 + 0.95 * (band + 0.5) / 31));
        int sum = 0;
        // One column is summed over a thin strip just below half height, rows 100 to 109 of 200. A
        // tall bar lights it and a low one leaves it dark.
        for (int y = picture.height() * 50 / 100; y < picture.height() * 55 / 100; ++y)
            sum += picture.pixelColor(x, y).value();
        return sum;
    };
    for (const int other : {6, 12, 25})
        EXPECT_GT(brightness(9), brightness(other) * 3 / 2) << other;

    journey.press(PadButton::a);
    journey.advance(5s);
    journey.waitFor([&] { return bands.isAtRest(); });
    EXPECT_TRUE(comesToRest());
}

TEST_F(Music, TheCardIsASpinningRecordOnlyWhileATrackPlays) {
    writeTracks();
    playFirstTrack();
    leaveList();
    for (const char* mode : {"grid", "carousel"}) {
        SqliteConfigProvider::instance().updateSystemViewMode(mode);
        player().resume();
        journey.advance(5s);
        journey.waitFor([&] { return journey.waitForItem("musicRecord").property("spins").toBool(); });
        const QImage before = pictureOf("musicRecord");
        // The property alone says that the record should spin. Two pictures that differ show that
        // it does.
        journey.waitFor([&] { return pictureOf("musicRecord") != before; });

        player().pause();
        // There is no wait here: the record has to be gone as soon as pause() returns.
        EXPECT_EQ(journey.item("musicRecord"), nullptr);
        EXPECT_TRUE(comesToRest());
    }

    // The track plays on under another tab, where the hidden record must not cause frames.
    player().resume();
    openTab("scraper");
    EXPECT_TRUE(comesToRest());
}

TEST_F(Music, AGifBackgroundPlaysUntilItIsCovered) {
    scanLibrary();
    // The capital extension checks that a GIF is recognised whatever its case.
    const QString gif = library.userData("waves.GIF");
    writeGif(gif, {20, 20});
    SqliteService::setSystemCustomImages("nes", gif, std::nullopt);
    start();
    journey.waitFor([&] { return journey.item("cardGif_nes"); });
    // Red, green and red again can only be seen in turn if the frames advance and come round.
    for (const QColor color : {Qt::red, Qt::green, Qt::red})
        journey.waitFor([&] { return pictureOf("cardGif_nes").pixelColor(20, 20) == color; });

    openSystem("gb");
    EXPECT_TRUE(comesToRest());
}

TEST_F(Music, ItDucksUnderAPreviewAndPausesForAGame) {
    const StubEmulator retroArch(library, "bin/retroarch");
    retroArch.installForNes();
    writeSampleGames();
    writeTracks();
    writeVideo("nes", "Amber Quest");
    // The card plays the video only of a game that has been scraped.
    scanLibrary();
    library.db().insert("user_screenscraper_metadata", {{"app_system_id", "nes"},
                                                        {"filename", "Amber Quest.nes"},
                                                        {"description_en", "A quest."},
                                                        {"is_fully_scraped", 1}});
    playFirstTrack();
    player().setLoop(true);
    leaveList();

    const AudioEngine& engine = AudioEngine::instance();
    SqliteConfigProvider::instance().updateShowGameInfo(true);
    SqliteConfigProvider::instance().updateVideoSound(true);
    openSystem("nes");
    journey.press(PadButton::rb);
    // While the preview sounds, the music drops to about a tenth. Moving to the next game has to
    // bring it back to 1 at once.
    journey.waitFor([&] { return engine.musicVolume() < 0.11; });
    journey.press(PadButton::down);
    EXPECT_EQ(engine.musicVolume(), 1);

    journey.press(PadButton::a);
    ASSERT_TRUE(advanceUntil([] { return GameService::instance().isSessionActive(); }));
    static_cast<void>(retroArch.waitForStart());
    EXPECT_FALSE(player().isPlaying());
    // The position has to be exactly the same ten seconds later, so the music is paused and not
    // merely silent.
    const Milliseconds pausedAt = engine.musicPosition();
    journey.advance(10s);
    EXPECT_EQ(engine.musicPosition(), pausedAt);

    retroArch.quit();
    // Nothing here resumes the music. The end of the game's session has to do it.
    ASSERT_TRUE(advanceUntil([&] { return player().isPlaying(); }));
    journey.waitFor([&] { return engine.musicPosition() > pausedAt; });
}

TEST_F(Music, AMinimisedWindowPlaysOnWithoutTicking) {
    writeTracks();
    playFirstTrack();
    int ticks = 0;
    const QObject listener;
    QObject::connect(&player(), &MusicPlayerService::positionChanged, &listener, [&] { ++ticks; });
    const QObject* levels = journey.waitForItem("visualizer").findChild<VisualizerLevels*>();

    journey.window().setWindowStates(Qt::WindowMinimized);
    const QVariant time = levels->property("time");
    const Milliseconds position = player().position();
    // The position is asked of the player directly, since its signal is expected to stay silent.
    // The music has to advance by more than 600 ms without one tick or one step of the visualizer.
    journey.waitFor([&] { return player().position() > position + 600ms; });
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(levels->property("time"), time);

    journey.window().setWindowStates(Qt::WindowNoState);
    journey.window().requestActivate();
    journey.waitFor([&] { return ticks > 0 && levels->property("time") != time; });
}

TEST_F(Music, LaysOutAtEverySize) {
    if (!useDemoLibrary())
        writeTracks();
    openSystem("music");
    journey.review("music_idle");
    // Y marks a favourite, Back turns a loop on and A starts a track, so the next picture shows
    // all three marks.
    journey.press(PadButton::down);
    journey.press(PadButton::y);
    journey.press(PadButton::up);
    journey.press(PadButton::back);
    journey.press(PadButton::a);
    journey.waitFor([&] { return player().isPlaying(); });
    journey.review("music_playing");
    leaveList();
    journey.review("music_card_grid");
    SqliteConfigProvider::instance().updateSystemViewMode("carousel");
    journey.click("name_MUSIC");
    journey.review("music_card_carousel");
}

} // namespace
} // namespace lb::test
