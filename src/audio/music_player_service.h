#pragma once

#include "audio/audio_tags.h"
#include "audio/spectrum_analyzer.h"
#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "base/clock.h"
#include "models/game_model.h"

#include <QCache>

#include <optional>

namespace lb {

/// Plays the games of the "music" system in the background, through the `AudioEngine`.
///
/// The *current* track is the one selected on screen and the *active* track the one being played. A track is
/// known by its `romPath`. Failures are logged and never reach a caller. No timer runs while nothing plays.
class MusicPlayerService : public ChangeNotifier, public AppWide<MusicPlayerService> {
    Q_OBJECT

public:
    MusicPlayerService();
    ~MusicPlayerService() override;

    /// Keeps the selection and the active track where they are found again. The list is copied: hand it over
    /// again after any change.
    void setPlaylist(QList<GameModel> tracks);
    /// Selects a track on screen. Listeners hear of it once its tags are read.
    void setIndex(int index);
    [[nodiscard]] int currentIndex() const { return selectedIndex; }
    [[nodiscard]] std::optional<GameModel> currentTrack() const;
    [[nodiscard]] const AudioTags& currentTags() const { return selectedTags; }
    [[nodiscard]] const std::optional<GameModel>& activeTrack() const { return playedTrack; }
    [[nodiscard]] const AudioTags& activeTags() const { return playedTags; }
    [[nodiscard]] bool isCurrentTrackActive() const;

    /// Plays a track, and selects it when `updateUI` is on; an index out of range replays the active track.
    /// Tracks that do not play are skipped, for one pass of the playlist at most. Dropped while another start
    /// is under way.
    QCoro::Task<> start(int index, bool updateUI = true);
    /// An automatic move leaves the selection where it is.
    QCoro::Task<> next(bool automatic = false);
    void pause();
    void resume();
    /// The play button: pauses or resumes the current track when it is the active one, and otherwise starts
    /// it.
    void togglePlayback();
    [[nodiscard]] bool isPlaying() const { return playing; }
    /// Whether the sound device is open. It says nothing about playback.
    [[nodiscard]] bool isStarted() const { return initialized; }

    /// Moves the active track, whatever is selected.
    void seek(Milliseconds position);
    /// Both are zero while the current track is not the active one.
    [[nodiscard]] Milliseconds position() const;
    [[nodiscard]] Milliseconds duration() const;

    /// Repeats one track: the current one when no path is given.
    void setLoop(bool enabled, const QString& trackPath = {});
    [[nodiscard]] bool isLoopEnabled() const { return loopTrackPath.has_value(); }
    [[nodiscard]] bool isLoopingFor(const QString& path) const {
        return !path.isEmpty() && loopTrackPath == path;
    }
    [[nodiscard]] bool isCurrentTrackLooping() const { return isLoopingFor(currentPath()); }
    [[nodiscard]] bool isActiveTrackLooping() const { return isLoopingFor(activePath()); }
    void toggleShuffle();
    [[nodiscard]] bool isShuffleEnabled() const { return shuffleEnabled; }

    /// Flips and stores the current track's favourite flag.
    void toggleFavorite();

    /// Lowers the volume under a preview video.
    void setDucked(bool ducked);
    [[nodiscard]] bool isDucked() const { return ducked; }
    /// Music that the user had paused stays paused after the game.
    void pauseForGame();
    void resumeAfterGame();
    /// While the application is hidden the music plays on, but the progress signals stop.
    void appPaused();
    void appResumed();

    /// A file's cover, still encoded; empty when it has none.
    [[nodiscard]] QCoro::Task<QByteArray> extractPicture(QString path);

    /// The spectrum of what is sounding (see `SpectrumAnalyzer`), for one call a frame. Empty before the
    /// first start.
    [[nodiscard]] std::vector<float> getAudioData();

signals:
    /// Every 200 ms and every second while playing, and at once after a start, a pause, a seek or a new
    /// selection.
    void positionChanged(lb::Milliseconds position);
    void durationChanged(lb::Milliseconds duration);
    /// The owner of the list given to `setPlaylist` should put this in the place of its own copy.
    void favoriteToggled(const lb::GameModel& track);

private:
    enum class StartResult { playing, skip, giveUp };

    [[nodiscard]] QString currentPath() const;
    [[nodiscard]] QString activePath() const;
    [[nodiscard]] bool hasIndex(int index) const { return index >= 0 && index < playlist.size(); }
    [[nodiscard]] int indexOf(const QString& path) const;
    [[nodiscard]] int nextIndex() const;
    void reshuffle();

    QCoro::Task<> loadCurrentTags(int index);
    void cachePicture(const QString& path, const QByteArray& picture);
    void notifyLater();

    QCoro::Task<> init();
    QCoro::Task<StartResult> startActiveTrack(bool updateUI);
    [[nodiscard]] StartResult playFile(const QString& path);
    void setPaused(bool paused);
    void moveOnIfEnded();
    void updateTimers();
    void publishProgress();

    QList<GameModel> playlist;
    QList<int> shuffledOrder;
    int selectedIndex = 0;
    AudioTags selectedTags;
    int activeIndex = -1;
    std::optional<GameModel> playedTrack;
    AudioTags playedTags;
    std::optional<QString> loopTrackPath;

    bool initialized = false;
    bool starting = false;
    bool playing = false;
    bool shuffleEnabled = false;
    bool ducked = false;
    bool wasPlayingBeforeGame = false;
    bool inForeground = true;

    QCache<QString, QByteArray> pictures;
    SpectrumAnalyzer spectrum;
    Timer endOfTrackWatch;
    Timer positionTimer;
    Timer durationTimer;
};

} // namespace lb
