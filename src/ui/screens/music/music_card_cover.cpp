/*
 * Holds the cover of the player's active track and whether it is to be shown. Each change of the
 * player takes the picture from its tags; if there is none while music plays, a coroutine extracts
 * it from the track.
 */
#include "ui/screens/music/music_card_cover.h"

#include "audio/music_player_service.h"

#include <QPointer>

namespace lb {

MusicCardCover::MusicCardCover() {
    connect(&MusicPlayerService::instance(), &ChangeNotifier::changed, this, &MusicCardCover::followPlayer);
    followPlayer();
}

void MusicCardCover::followPlayer() {
    const MusicPlayerService& player = MusicPlayerService::instance();
    const QString path = player.activeTrack() ? player.activeTrack()->romPath : QString();
    const bool sameTrack = std::exchange(trackPath, path) == path;
    if (!sameTrack)
        emit trackChanged();

    QByteArray cover = player.activeTags().picture;
    if (cover.isEmpty())
        cover = player.currentTags().picture;
    hold(cover.isEmpty() && sameTrack ? bytes : cover);
    if (bytes.isEmpty() && player.isPlaying())
        resolve();
}

QCoro::Task<> MusicCardCover::resolve() {
    // One extraction runs at a time, however often the player reports a change.
    if (std::exchange(resolving, true))
        co_return;
    // The cover may be deleted during the wait, so no member is touched before this has been
    // checked.
    const QPointer alive(this);
    const QString path = trackPath;
    const QByteArray cover = co_await MusicPlayerService::instance().extractPicture(path);
    if (!alive)
        co_return;
    resolving = false;
    // A picture extracted for one track is dropped if another has become active meanwhile.
    if (path == trackPath && !cover.isEmpty())
        hold(cover);
}

void MusicCardCover::hold(const QByteArray& cover) {
    if (std::exchange(bytes, cover) != cover)
        emit bytesChanged();
    // Worked out even when the picture is unchanged, as playback may have started or stopped.
    const bool wanted = MusicPlayerService::instance().isPlaying() && !bytes.isEmpty();
    if (std::exchange(shown, wanted) != wanted)
        emit shownChanged();
}

} // namespace lb
