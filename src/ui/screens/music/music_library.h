#pragma once

#include "ui/screens/game_list/system_games_list.h"
#include "ui/themes/system_art.h"

namespace lb {

/// What the game list page shows for "music": the tracks beside the now-playing panel. It keeps the player's
/// playlist and selection in step with the page's, which also takes the input.
class MusicLibrary : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::SystemGamesList* list READ list CONSTANT)

    Q_PROPERTY(QString systemName READ systemName CONSTANT)
    Q_PROPERTY(QString systemShortName READ systemShortName CONSTANT)
    Q_PROPERTY(QString logo READ logo NOTIFY artChanged)
    Q_PROPERTY(QString shippedLogo READ shippedLogo NOTIFY artChanged)
    Q_PROPERTY(int logoVersion READ logoVersion NOTIFY artChanged)

    Q_PROPERTY(bool playing READ isPlaying NOTIFY playerChanged)
    Q_PROPERTY(bool shuffling READ isShuffling NOTIFY playerChanged)
    /// The rows of the track that is sounding and of the one that repeats; -1 for none.
    Q_PROPERTY(int playingRow READ playingRow NOTIFY playerChanged)
    Q_PROPERTY(int loopingRow READ loopingRow NOTIFY playerChanged)

    // Of the selected track.
    Q_PROPERTY(QString title READ title NOTIFY playerChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY playerChanged)
    Q_PROPERTY(QString album READ album NOTIFY playerChanged)
    Q_PROPERTY(QByteArray cover READ cover NOTIFY playerChanged)
    Q_PROPERTY(bool favorite READ isFavorite NOTIFY playerChanged)
    /// Both in whole seconds, and zero unless the selected track is the one being played.
    Q_PROPERTY(int position READ position NOTIFY progressChanged)
    Q_PROPERTY(int length READ length NOTIFY progressChanged)

public:
    explicit MusicLibrary(SystemGamesList& page);

    [[nodiscard]] SystemGamesList* list() const { return &page; }
    [[nodiscard]] QString systemName() const { return page.system().realName; }
    [[nodiscard]] QString systemShortName() const { return page.system().shortName; }
    [[nodiscard]] QString logo() const { return systemArt(page.system()).logo; }
    [[nodiscard]] QString shippedLogo() const { return systemArt(page.system()).shippedLogo; }
    [[nodiscard]] int logoVersion() const { return page.system().imageVersion; }

    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool isShuffling() const;
    [[nodiscard]] int playingRow() const;
    [[nodiscard]] int loopingRow() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString artist() const;
    [[nodiscard]] QString album() const;
    [[nodiscard]] QByteArray cover() const;
    [[nodiscard]] bool isFavorite() const;
    [[nodiscard]] int position() const;
    [[nodiscard]] int length() const;

    /// "03:07". The minutes go on past 59.
    Q_INVOKABLE QString timeText(int seconds) const;

    // The panel's buttons.
    Q_INVOKABLE void togglePlayback();
    Q_INVOKABLE void toggleShuffle();
    Q_INVOKABLE void toggleLoop();
    Q_INVOKABLE void toggleFavorite();
    Q_INVOKABLE void seek(int seconds);

    // The pad's buttons, which say in a toast what they did. A track that begins to loop moves to the top.
    void pressLoop();
    void pressShuffle();

signals:
    void artChanged();
    void playerChanged();
    void progressChanged();

private:
    void onShow() override;
    void onLeave() override;

    void handOverTracks();
    void handOverSelection();
    void followPlayer();

    SystemGamesList& page;
    GameListModel& tracks;
    /// The track whose tags the player was last asked for.
    QString selectedPath;
};

} // namespace lb
