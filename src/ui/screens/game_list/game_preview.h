#pragma once

#include "base/clock.h"

#include <QQmlEngine>
#include <QUrl>

namespace lb {

class GameListModel;

/// Decides when the selected game's video plays, and lowers the music under it. It follows the settings
/// `showGameInfo` and `videoSound`. A `PreviewVideo` item does the playing; without one nothing is opened.
class GamePreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Empty while there is nothing to play.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(bool muted READ isMuted NOTIFY playbackChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY playbackChanged)

public:
    static constexpr Milliseconds kDelay = 1500ms;

    explicit GamePreview(const GameListModel& games);

    /// Starts the wait for the selected game's video, unless that is awaited or playing already.
    void schedule();
    /// Ends the wait and releases the player.
    void stop();
    /// No preview starts while suspended.
    void setSuspended(bool on);

    [[nodiscard]] const QUrl& source() const { return file; }
    /// The player has opened the video.
    [[nodiscard]] bool isReady() const { return ready; }

    /// Each video starts muted and playing, in a loop.
    [[nodiscard]] bool isMuted() const { return muted; }
    void setMuted(bool on);
    [[nodiscard]] bool isPaused() const { return paused; }
    void setPaused(bool on);

    // The player reports back.
    Q_INVOKABLE void playerOpened() { setReady(true); }
    Q_INVOKABLE void playerClosed() { setReady(false); }
    Q_INVOKABLE void playerFailed(const QString& error);

signals:
    void sourceChanged();
    void readyChanged();
    void playbackChanged();

private:
    void open();
    void setReady(bool on);
    void onConfigChanged();
    void followScrape();
    void updateMusicDucking() const;

    const GameListModel& games;
    Timer wait;
    QUrl file;
    bool ready = false;
    bool muted = true;
    bool paused = false;
    bool suspended = false;
    bool waitsForScrape = false;
    bool enabled;
};

} // namespace lb
