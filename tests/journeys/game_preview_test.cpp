/*
 * Plays previews over the game list and judges them by the pixels grabbed from the window. A
 * frozen clock, moved by hand, decides when a selection has rested long enough, while the picture
 * itself is waited for. The player is built from QML around the page's preview object, so settings
 * and key presses go in on one side, and the picture, the preview's state and the music's ducking
 * are read on the other.
 */
#include "support/journey/game_list_journey.h"

#include "audio/music_player_service.h"
#include "base/files.h"
#include "library/sqlite_config_provider.h"

#include <QQmlComponent>
#include <QQuickWindow>

namespace lb::test {
namespace {

class Preview : public GameListJourney {
protected:
    /// Opens "all" with a player in the window's corner.
    void openWithPlayer() {
        openSystem("all");
        // The component is created in the list's QML engine, so the list must be there first.
        journey.waitFor([&] { return journey.item("titleList"); });
        QQmlComponent component(qmlEngine(journey.item("titleList")),
                                QUrl("qrc:/qml/Lanternbay/PreviewVideo.qml"));
        QObject* video = component.createWithInitialProperties(
            {{"preview", QVariant::fromValue(page->preview())},
             {"parent", QVariant::fromValue(journey.window().contentItem())},
             {"width", 160},
             {"height", 120},
             {"z", 99}});
        ASSERT_NE(video, nullptr) << component.errorString().toStdString();
        player.reset(video);
    }

    [[nodiscard]] bool showsVideo() const {
        // The middle of the 160 by 120 player; only a strongly green picture counts as video.
        const QColor pixel = journey.window().grabWindow().pixelColor(80, 60);
        return pixel.green() > 200 && pixel.red() < 60 && pixel.blue() < 60;
    }

    [[nodiscard]] static bool mediaFrameworkIsLoaded() {
        // Looks through the libraries mapped into this process, so one loaded by an earlier test
        // in the same process would count too.
        return readFile("/proc/self/maps").contains("Qt6Multimedia");
    }

    const FrozenClock frozen;
    std::unique_ptr<QObject> player;
};

TEST_F(Preview, PlaysOnARestingSelectionAndDucksTheMusic) {
    writeVideo("nes", "Amber Quest");
    writeVideo("nes", "Brass Comet");
    openWithPlayer();
    SqliteConfigProvider& config = SqliteConfigProvider::instance();
    config.updateVideoSound(true);
    config.updateShowGameInfo(false);
    journey.advance(5s);

    config.updateShowGameInfo(true);
    // The rest of 1500 ms counts from the switching on: nothing is loaded at 1499, and the last
    // millisecond starts it.
    journey.advance(1499ms);
    EXPECT_FALSE(mediaFrameworkIsLoaded());
    journey.advance(1ms);
    journey.waitFor([&] { return page->preview()->isReady() && showsVideo(); });
    EXPECT_TRUE(mediaFrameworkIsLoaded());
    EXPECT_TRUE(MusicPlayerService::instance().isDucked());

    // With its sound on, it plays to the end and starts again.
    page->preview()->setMuted(false);
    const QObject* playback = journey.waitForItem("previewPlayer").findChild<QObject*>("playback");
    // The fall below 500 in the middle is what proves the restart.
    journey.waitFor([&] { return playback->property("position").toInt() > 500; });
    journey.waitFor([&] { return playback->property("position").toInt() < 500; });
    journey.waitFor([&] { return playback->property("position").toInt() > 500; });

    journey.press(Qt::Key_Down);
    EXPECT_FALSE(showsVideo());
    EXPECT_FALSE(MusicPlayerService::instance().isDucked());
    journey.advance(1500ms);
    journey.waitFor([&] { return page->preview()->isReady() && showsVideo(); });
    // Unmuting held only for the game before; the new one starts muted.
    EXPECT_TRUE(page->preview()->isMuted());

    config.updateShowGameInfo(false);
    EXPECT_FALSE(page->preview()->isReady());
    EXPECT_FALSE(showsVideo());
}

TEST_F(Preview, ABrokenVideoIsLoggedAndDropped) {
    writeFileAtomically(library.userData("media/nes/videos/Amber Quest.mp4"), "not a video");
    openWithPlayer();
    SqliteConfigProvider::instance().updateShowGameInfo(true);
    ASSERT_TRUE(
        advanceUntil([&] { return library.log().contains("Error initializing video in LIST view: "); }));
    ASSERT_TRUE(advanceUntil([&] { return page->preview()->source().isEmpty(); }));
    EXPECT_FALSE(page->preview()->isReady());
}

} // namespace
} // namespace lb::test
