/*
 * Drives the sound service with time stepped by hand and records the assets that its played signal
 * reports. The fixture connects to that signal first, so what a test expects is the exact list of
 * sounds that got through. The steps of 59, 60 and 1 ms probe a debounce of 60 ms shared by the
 * sounds.
 */
#include "audio/sfx_service.h"
#include "platform/assets.h"
#include "platform/audio_engine.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Sfx : public testing::Test {
protected:
    Sfx() {
        sandbox.startLog();
        QObject::connect(&sfx, &SfxService::played, [this](const QString& asset) { played.append(asset); });
    }

    void load() {
        sfx.init();
        ASSERT_TRUE(advanceUntil([&] { return sfx.isInitialized(); }));
    }

    // Members are destroyed in reverse order, so the service goes before the engine, the clock and
    // the sandbox.
    Sandbox sandbox;
    FrozenClock clock;
    AudioEngine engine;
    SfxService sfx;
    QStringList played;
};

TEST_F(Sfx, TheFirstRequestLoadsTheSoundsAndMovesNeverSoundAlikeTwice) {
    sfx.playNavSound();
    ASSERT_TRUE(waitUntil([&] { return played.size() == 1; }));
    for (int move = 1; move < 12; ++move) {
        Clock::advance(60ms);
        sfx.playNavSound();
    }
    EXPECT_EQ(played.size(), 12);
    // No two neighbours are equal, so adjacent_find runs to the end.
    EXPECT_EQ(std::ranges::adjacent_find(played), played.end());
}

TEST_F(Sfx, OneDebounceServesAllSoundsAndDisabledRequestsLeaveItAlone) {
    load();
    sfx.playBackSound();
    Clock::advance(59ms);
    // At 59 ms this request is one too early and is dropped. At 60 ms the disabled one must not
    // restart the debounce, or the last request, made at the same instant, would be dropped too.
    sfx.playEnterSound();
    Clock::advance(1ms);
    sfx.setEnabled(false);
    sfx.playNavSound();
    sfx.setEnabled(true);
    sfx.playEnterSound();
    EXPECT_THAT(played, ElementsAre("sounds/back.wav", "sounds/enter.wav"));
}

TEST_F(Sfx, AMissingFileCostsThatSoundOnly) {
    for (const QString& asset : Assets::list("sounds")) {
        if (!asset.endsWith("back.wav"))
            sandbox.write("assets/" + asset, Assets::read(asset));
    }
    Assets::setRoot(sandbox.path("assets"));
    load();
    sfx.playBackSound();
    Clock::advance(60ms);
    sfx.playEnterSound();

    EXPECT_THAT(played, ElementsAre("sounds/enter.wav"));
    for (const char* line : {"Retrying load for assets/sounds/back.wav (1/2)...", "Ready. 4/5 sounds loaded.",
                             "Source not found for: assets/sounds/back.wav"})
        EXPECT_THAT(sandbox.log().toStdString(), HasSubstr(line));
}

TEST_F(Sfx, WithoutADeviceItIsSilentAndTriesAgainAtTheNextRequest) {
    qputenv("SDL_AUDIODRIVER", "absent");
    sfx.playBackSound();
    ASSERT_TRUE(waitUntil([&] { return sandbox.log().contains("[SfxService] Init error: "); }));

    qputenv("SDL_AUDIODRIVER", "dummy");
    // Rules out the debounce as a reason for silence. The earlier back sound is not made up for
    // once the device works.
    Clock::advance(60ms);
    sfx.playEnterSound();
    ASSERT_TRUE(waitUntil([&] { return sfx.isInitialized(); }));
    EXPECT_THAT(played, ElementsAre("sounds/enter.wav"));
}

} // namespace
} // namespace lb::test
