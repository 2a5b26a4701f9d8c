/*
 * Plays the playlist as a chain of coroutines over one shared engine. `start` walks from the
 * requested track to the first playable one: tags are read on a worker, the file is loaded and
 * played, and the result decides whether the walk goes on. Timers then take over: one polls for
 * the end of the track and sets off the next start, the others send out progress. The service may
 * be destroyed during a co_await, so a QPointer is tested before members are touched again.
 */
#include "audio/music_player_service.h"

#include "audio/music_log.h"
#include "base/worker.h"
#include "platform/audio_engine.h"

namespace lb {
namespace {

constexpr double kFullVolume = 1.0;
constexpr double kDuckedVolume = 0.1;
// Used by `playFile` for a track that starts while ducking is on; `setDucked` applies 0.1 to music
// that is already loaded.
constexpr double kDuckedStartVolume = 0.5;

constexpr auto kGapBeforeTrack = 100ms;
constexpr auto kEndOfTrackPeriod = 500ms;
constexpr auto kPositionPeriod = 200ms;
constexpr auto kDurationPeriod = 1s;

// The limit is in bytes because `cachePicture` gives each picture's size as its cost.
constexpr qsizetype kPictureCacheBytes = 32 * 1024 * 1024;

AudioEngine& engine() {
    return AudioEngine::instance();
}

/// None for a file that is not there.
std::optional<AudioTags> readTagsIfPresent(const QString& path) {
    // An empty result makes `start` skip to the next track, while an exception from the reader
    // makes it give up.
    return QFileInfo(path).isFile() ? std::optional(readAudioTags(path)) : std::nullopt;
}

void logStartError(const std::exception& error) {
    logMusic(LogLevel::error, "Error in metadata extraction or playback start: " + errorText(error));
}

} // namespace

MusicPlayerService::MusicPlayerService() : pictures(kPictureCacheBytes) {}

// Asks `exists()` first, so that `engine()` is not called once the engine has gone.
MusicPlayerService::~MusicPlayerService() {
    if (initialized && AudioEngine::exists())
        engine().unloadMusic();
}

// A failure leaves `initialized` false, so the next `start` tries to open the device again.
QCoro::Task<> MusicPlayerService::init() {
    const QPointer alive(this);
    logMusic(LogLevel::info, QString("Initializing Music Player Service (%1)").arg(AudioEngine::kName));
    try {
        co_await engine().init();
        if (alive)
            initialized = true;
    } catch (const std::exception& error) {
        logMusic(LogLevel::error, "Error initializing music player: " + errorText(error));
    }
}

QCoro::Task<> MusicPlayerService::start(int index, bool updateUI) {
    // Tests and sets the flag in one step, so a call made while another start is suspended returns
    // at once.
    if (std::exchange(starting, true))
        co_return;
    const QPointer alive(this);
    if (!initialized)
        co_await init();
    if (!alive)
        co_return;

    // Without a sound device every track would fail alike, so none is tried.
    for (qsizetype attempts = 0; initialized && attempts < playlist.size(); ++attempts) {
        // From the second round on, the index comes from the play order and the selection moves
        // with it.
        if (attempts > 0) {
            index = nextIndex();
            updateUI = true;
        }
        // An index out of range keeps the active track, or takes the selected one if none is
        // active yet: with `selectedIndex` 2 and `activeIndex` -1, start(-1) plays track 2.
        if (hasIndex(index)) {
            activeIndex = index;
            selectedIndex = updateUI ? index : selectedIndex;
        } else if (activeIndex < 0) {
            activeIndex = selectedIndex;
        }

        const StartResult result = co_await startActiveTrack(updateUI);
        if (!alive)
            co_return;
        if (result != StartResult::skip)
            break;
    }

    starting = false;
    // If this start failed while an earlier track was playing, `playing` is still true from that
    // one, so it only stands if the engine holds music.
    playing = playing && engine().hasMusic();
    updateTimers();
    notifyLater();
    publishProgress();
}

QCoro::Task<MusicPlayerService::StartResult> MusicPlayerService::startActiveTrack(bool updateUI) {
    const QPointer alive(this);
    engine().unloadMusic();
    // A copy, so that a playlist replaced during the waits below does not change which track
    // counts as active.
    playedTrack = playlist.at(activeIndex);
    playedTags = {};
    if (updateUI)
        selectedTags = {};
    const QString path = activePath();
    logMusic(LogLevel::info, "Starting track: " + playedTrack->romname + " from " + path);

    std::optional<AudioTags> tags;
    try {
        // The bound call holds its own copy of the path and no pointer to the service, which may
        // go while the worker reads.
        const auto read = std::bind_front(readTagsIfPresent, path);
        tags = co_await onWorker(read);
    } catch (const std::exception& error) {
        logStartError(error);
        co_return StartResult::giveUp;
    }
    if (!alive)
        co_return StartResult::giveUp;
    if (!tags) {
        logMusic(LogLevel::warning, "Music file not found: " + path + ". Moving to next.");
        co_return StartResult::skip;
    }

    // Another track may have been selected while the file was read, and its tags must not be
    // overwritten.
    if (updateUI && path == currentPath()) {
        selectedTags = *tags;
        cachePicture(path, tags->picture);
    }
    playedTags = *tags;
    logMusic(LogLevel::info, QString("Active metadata: %1 - %2 (UI update: %3)")
                                 .arg(tags->title, tags->artist, QVariant(updateUI).toString()));

    co_await Clock::delay(kGapBeforeTrack);
    co_return alive ? playFile(path) : StartResult::giveUp;
}

MusicPlayerService::StartResult MusicPlayerService::playFile(const QString& path) {
    try {
        logMusic(LogLevel::debug, "Loading audio source: " + path);
        engine().loadMusic(path);
        logMusic(LogLevel::debug, "Playing audio source...");
        engine().playMusic(ducked ? kDuckedStartVolume : kFullVolume);
    } catch (const AudioEngineError& error) {
        logStartError(error);
        logMusic(LogLevel::error, "Error starting music track: " + errorText(error));
        logMusic(LogLevel::info, "Attempting next track due to error");
        return StartResult::skip;
    }
    // A game that began between two tracks must not get the next one playing over it.
    playing = !wasPlayingBeforeGame;
    // The music is loaded even when it has to wait, so `resumeAfterGame` only needs to lift the
    // pause.
    engine().setMusicPaused(!playing);
    return StartResult::playing;
}

QCoro::Task<> MusicPlayerService::next(bool automatic) {
    if (!playlist.isEmpty())
        co_await start(nextIndex(), !automatic);
}

// Polled by `endOfTrackWatch`. A looping track goes through a full `start` too, which reloads its
// file.
void MusicPlayerService::moveOnIfEnded() {
    if (!engine().hasMusicEnded())
        return;
    logMusic(LogLevel::info, "Track completed.");
    if (playlist.isEmpty()) {
        pause();
    } else if (isActiveTrackLooping()) {
        logMusic(LogLevel::info, "Looping current track: " + activePath());
        start(activeIndex, false);
    } else {
        next(true);
    }
}

void MusicPlayerService::pause() {
    setPaused(true);
}

void MusicPlayerService::resume() {
    setPaused(false);
}

void MusicPlayerService::setPaused(bool paused) {
    if (!engine().hasMusic())
        return;
    engine().setMusicPaused(paused);
    playing = !paused;
    updateTimers();
    publishProgress();
    notifyListeners();
}

void MusicPlayerService::togglePlayback() {
    // A track that failed to start is the active one too, but has nothing to resume.
    if (isCurrentTrackActive() && engine().hasMusic())
        setPaused(playing);
    else
        start(selectedIndex);
}

void MusicPlayerService::pauseForGame() {
    if (!playing && !starting)
        return;
    // Set before `pause`, which does nothing while a start has no music loaded yet. `playFile`
    // then finds the flag and leaves the new track paused.
    wasPlayingBeforeGame = true;
    pause();
}

void MusicPlayerService::resumeAfterGame() {
    // Clearing the flag matters even if there is nothing to resume: `playFile` would otherwise
    // hold back later tracks as well.
    if (std::exchange(wasPlayingBeforeGame, false))
        resume();
}

void MusicPlayerService::setDucked(bool on) {
    if (std::exchange(ducked, on) == on)
        return;
    // Before the device is open only the flag is kept, and `playFile` picks the starting volume
    // from it.
    if (initialized) {
        engine().setMusicVolume(ducked ? kDuckedVolume : kFullVolume);
        notifyListeners();
    }
    logMusic(LogLevel::info, QString("Music ducking: ") + (ducked ? "ENABLED" : "DISABLED"));
}

void MusicPlayerService::seek(Milliseconds target) {
    engine().seekMusic(target);
    emit positionChanged(position());
}

Milliseconds MusicPlayerService::position() const {
    return selectedIndex == activeIndex ? engine().musicPosition() : 0ms;
}

Milliseconds MusicPlayerService::duration() const {
    return selectedIndex == activeIndex ? engine().musicLength() : 0ms;
}

void MusicPlayerService::appPaused() {
    inForeground = false;
    updateTimers();
}

void MusicPlayerService::appResumed() {
    if (!std::exchange(inForeground, true))
        updateTimers();
}

// Rebuilds the timers from `playing` and `inForeground`, so it has to be called after either
// changes. The end-of-track watch ignores the foreground, or hidden playback would stop after one
// track.
void MusicPlayerService::updateTimers() {
    for (Timer* timer : {&endOfTrackWatch, &positionTimer, &durationTimer})
        timer->stop();
    if (playing)
        endOfTrackWatch.every(kEndOfTrackPeriod, [this] { moveOnIfEnded(); });
    if (playing && inForeground) {
        positionTimer.every(kPositionPeriod, [this] { emit positionChanged(position()); });
        durationTimer.every(kDurationPeriod, [this] { emit durationChanged(duration()); });
    }
}

void MusicPlayerService::publishProgress() {
    emit durationChanged(duration());
    emit positionChanged(position());
}

std::vector<float> MusicPlayerService::getAudioData() {
    if (!initialized)
        return {};
    std::array<float, SpectrumAnalyzer::kWindowLength> samples;
    engine().readRecentSamples(samples);
    // Each call moves the smoothing on by one step, so extra calls within a frame would make the
    // spectrum react faster. The caller gets a copy.
    return spectrum.update(samples);
}

} // namespace lb
