/*
 * Runs the music player with an `AudioEngine` on files written to a sandbox, and checks its
 * playlists, tags, failures, volume and progress. Starting a track is a task, which `finish` sees
 * through to its end; `finishTrack` then lets the track run out so that the player moves on by
 * itself. Two notions run through the tests: the active track is the one loaded to play, the
 * current one is the selection, and they may differ.
 */
#include "audio/music_player_service.h"
#include "platform/audio_engine.h"
#include "support/music_files.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

class Music : public testing::Test {
protected:
    /// Tracks of a minute, each titled with its name.
    QList<GameModel> album(const QStringList& names) const {
        QList<GameModel> tracks;
        for (const QString& name : names)
            tracks.append(writeTone(sandbox.path(name + ".wav"), {.title = name}));
        return tracks;
    }

    // The file exists but holds no audio, so it fails at decoding, unlike a track whose file is
    // missing.
    GameModel corrupt(const QString& name) const {
        return trackAt(sandbox.write(name, QByteArray(5000, 'x')));
    }

    // There must be an active track, as it is dereferenced unchecked.
    QString activeName() const { return QFileInfo(player.activeTrack()->romname).baseName(); }

    /// Lets the active track run out, and waits for whatever starts after it.
    void finishTrack() {
        // An hour lies past the end of each track here.
        player.seek(1h);
        // The end must be seen first, or the next wait could be met by the track that is still
        // playing.
        ASSERT_TRUE(waitUntil([&] { return engine.hasMusicEnded(); }));
        ASSERT_TRUE(advanceUntil([&] { return engine.hasMusic() && !engine.hasMusicEnded(); }));
    }

    // The task is watched while it stays here and moved into `await` only afterwards. `T` is void
    // for tasks without a result, such as that of `start`.
    template <class T>
    T finish(QCoro::Task<T> task) {
        EXPECT_TRUE(advanceUntil([&] { return task.isReady(); }));
        return await(std::move(task));
    }

    // Destroyed in reverse order: the player goes before the engine, and both before the sandbox
    // with the files they play.
    Sandbox sandbox;
    FrozenClock clock;
    AudioEngine engine;
    MusicPlayerService player;
};

class MusicFormat : public Music, public testing::WithParamInterface<const char*> {};

// The format becomes the end of the test's name, so that a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Each, MusicFormat, testing::Values("mp3", "flac", "ogg", "opus", "wav"),
                         [](const auto& format) { return format.param; });

TEST_P(MusicFormat, PlaysWithItsTagsSeeksAndAdvances) {
    const QString format = GetParam();
    // The wav file is written without a cover, and an empty picture is expected back.
    const QByteArray cover = format == "wav" ? QByteArray() : sampleCover();
    // The accents in the name catch a path that is passed on in the wrong encoding.
    const GameModel track =
        writeTone(sandbox.path("été." + format),
                  {.title = "Harbour", .artist = "Keepers", .album = "Lights", .cover = cover});
    player.setPlaylist(QList{track} + album({"after"}));
    EXPECT_EQ(finish(player.extractPicture(track.romPath)), cover);
    finish(player.start(0));

    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(player.activeTags().title, "Harbour");
    EXPECT_EQ(player.activeTags().artist, "Keepers");
    EXPECT_EQ(player.currentTags().album, "Lights");
    EXPECT_EQ(player.currentTags().picture, cover);
    // Encoders may pad a track to whole frames, hence the leeway.
    EXPECT_NEAR(player.duration().count(), 60'000, 200);
    EXPECT_TRUE(waitUntil([&] { return player.position() > 50ms; }));

    // Paused first, so that the position does not run on between the seek and its check.
    player.pause();
    player.seek(30s);
    EXPECT_NEAR(player.position().count(), 30'000, 200);

    player.resume();
    finishTrack();
    EXPECT_EQ(activeName(), "after");
    EXPECT_EQ(player.currentTags().title, "Harbour") << "the selection stays";
    // The selected track is no longer the one playing, and no length is expected then.
    EXPECT_EQ(player.duration(), 0ms);
}

TEST_F(Music, AToneRaisesItsOwnPartOfTheSpectrumOnly) {
    EXPECT_TRUE(player.getAudioData().empty());
    player.setPlaylist({writeTone(sandbox.path("tone.wav"), {.frequency = 1000})});
    finish(player.start(0));
    // Some of the tone must have played before the spectrum has anything to show.
    ASSERT_TRUE(waitUntil([&] { return player.position() > 300ms; }));

    const std::vector<float> spectrum = player.getAudioData();
    ASSERT_EQ(spectrum.size(), 256u);
    // A bin is `kSampleRate / kWindowLength` hertz wide. The multiplication comes first because
    // these are integers, and dividing early would lose the fraction.
    constexpr int kToneBin = 1000 * SpectrumAnalyzer::kWindowLength / AudioEngine::kSampleRate;
    EXPECT_GT(spectrum[kToneBin], 0.1);
    for (int bin = 0; bin < 256; ++bin) {
        // A tone spills into the bins beside its own, so three on each side are left out; the
        // others must stay under a fiftieth of the peak.
        if (std::abs(bin - kToneBin) > 3) {
            EXPECT_LT(spectrum[bin], spectrum[kToneBin] / 50) << bin;
        }
    }
}

TEST_F(Music, SkipsWhatDoesNotPlayAndGivesUpAfterOnePass) {
    // These take the places 0 to 4, which puts the good track at 5.
    const QList<GameModel> broken{corrupt("a.mp3"), corrupt("b.flac"), trackAt(sandbox.path("gone.mp3")),
                                  corrupt("c.ogg"), corrupt("d.wav")};
    player.setPlaylist(broken + album({"good"}));
    finish(player.start(0));
    EXPECT_EQ(activeName(), "good");
    EXPECT_EQ(player.currentIndex(), 5);
    EXPECT_TRUE(player.isPlaying());

    player.setPlaylist(broken);
    // The pass goes 1, 2, 3, 4 and round to 0, so `a` is the last one tried and stays active
    // without playing.
    finish(player.start(1));
    EXPECT_EQ(activeName(), "a");
    EXPECT_FALSE(player.isPlaying());

    // The same path now holds a playable tone, so the toggle has to load the file again.
    writeTone(sandbox.path("a.mp3"));
    player.togglePlayback();
    EXPECT_TRUE(advanceUntil([&] { return player.isPlaying(); }))
        << "the play button tries the failed track again";
}

TEST_F(Music, WithoutASoundDeviceNothingIsTriedUntilThereIsOne) {
    // SDL has no driver of this name, so no device can be opened.
    qputenv("SDL_AUDIODRIVER", "absent");
    player.setPlaylist(album({"a", "b"}));
    finish(player.start(0));
    // With no active track, resuming and seeking must change nothing.
    player.resume();
    player.seek(1s);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.activeTrack());

    // SDL's dummy driver takes sound without a device; the earlier failure must not keep this
    // start from trying again.
    qputenv("SDL_AUDIODRIVER", "dummy");
    finish(player.start(0));
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(Music, OnlyTheLoopedTrackRepeats) {
    const QList<GameModel> tracks = album({"a", "b"});
    player.setPlaylist(tracks);
    // Set before `b` is started, so the loop is not for `b`: its end leads round to `a`, and the
    // end of `a` to `a` again.
    player.setLoop(true);
    finish(player.start(1));
    for (int end = 0; end < 2; ++end) {
        finishTrack();
        EXPECT_EQ(activeName(), "a");
    }
    EXPECT_EQ(player.currentIndex(), 1);

    // With an empty playlist not even the loop may start the track again at its end.
    player.setPlaylist({});
    player.seek(1h);
    EXPECT_TRUE(advanceUntil([&] { return !player.isPlaying(); })) << "nothing is left to play";
}

TEST_F(Music, ShufflePlaysEveryTrackOncePerRound) {
    player.setPlaylist(album({"a", "b", "c", "d"}));
    player.toggleShuffle();
    QStringList order;
    // Four steps make one round of four tracks; their order is free, so only the set is compared.
    for (int step = 0; step < 4; ++step) {
        finish(player.next());
        order.append(activeName());
    }
    EXPECT_THAT(order, testing::UnorderedElementsAre("a", "b", "c", "d"));
}

TEST_F(Music, AReorderedPlaylistKeepsTheSelectionAndThePlayingTrack) {
    const QList<GameModel> tracks = album({"a", "b", "c"});
    player.setPlaylist(tracks);
    QCoro::Task<> first = player.start(0);
    // The first start has not been waited for, so this one arrives in the middle of it.
    player.start(1);
    finish(std::move(first));
    EXPECT_EQ(activeName(), "a") << "a start during a start is dropped";

    // Both selections are made without a wait between them, so tags read for `c` must not end up
    // as those of `b`.
    player.setIndex(2);
    player.setIndex(1);
    ASSERT_TRUE(waitUntil([&] { return !player.currentTags().title.isEmpty(); }));
    EXPECT_EQ(player.currentTags().title, "b");

    player.setPlaylist({tracks[2], tracks[0], tracks[1]});
    // The selected `b` moved from 1 to 2, and the index follows it.
    EXPECT_EQ(player.currentIndex(), 2);
    // Counted from the playing `a`, now at 1, the next is `b`; counted from the selection at 2 it
    // would wrap to `c`.
    finish(player.next());
    EXPECT_EQ(activeName(), "b");

    // The selected `b` is no longer in the list, so the selection falls back to the first track.
    player.setPlaylist({tracks[0], tracks[2]});
    EXPECT_EQ(player.currentIndex(), 0);
}

TEST_F(Music, AGameSilencesItAndOnlyWhatPlayedComesBack) {
    player.setPlaylist(album({"a"}));
    QCoro::Task<> starting = player.start(0);
    player.pauseForGame();
    finish(std::move(starting));
    EXPECT_FALSE(player.isPlaying()) << "the game began while the track was loading";
    // The start was asked for before the game, so it counts as playing and comes back.
    player.resumeAfterGame();
    EXPECT_TRUE(player.isPlaying());

    player.pauseForGame();
    EXPECT_FALSE(player.isPlaying());
    player.resumeAfterGame();
    EXPECT_TRUE(player.isPlaying());

    // Paused by hand before the game, so the game's end must not bring it back.
    player.togglePlayback();
    player.pauseForGame();
    player.resumeAfterGame();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(Music, DuckingLowersTheVolume) {
    player.setPlaylist(album({"a"}));
    player.setDucked(true);
    finish(player.start(0));
    // A track that starts while ducked is expected at half volume, one ducked while it plays, as
    // below, at a tenth.
    EXPECT_NEAR(engine.musicVolume(), 0.5, 0.01);
    player.setDucked(false);
    EXPECT_NEAR(engine.musicVolume(), 1.0, 0.01);
    player.setDucked(true);
    EXPECT_NEAR(engine.musicVolume(), 0.1, 0.01);
}

TEST_F(Music, ProgressTicksOnlyWhilePlayingInTheForeground) {
    const auto ticksInASecond = [&] {
        int ticks = 0;
        // The connection ends with this local object, so that counts from earlier calls do not add
        // up.
        const QObject listener;
        QObject::connect(&player, &MusicPlayerService::positionChanged, &listener, [&] { ++ticks; });
        Clock::advance(1s);
        return ticks;
    };
    player.setPlaylist(album({"a", "b"}));
    finish(player.start(0));
    // Five in a second, one every 200 ms.
    EXPECT_EQ(ticksInASecond(), 5);
    player.pause();
    EXPECT_EQ(ticksInASecond(), 0);

    player.resume();
    player.appPaused();
    EXPECT_EQ(ticksInASecond(), 0);
    // In the background only the ticks stop: the player must still move on to the next track.
    finishTrack();
    EXPECT_EQ(activeName(), "b");
    player.appResumed();
    EXPECT_EQ(ticksInASecond(), 5);
}

} // namespace
} // namespace lb::test
