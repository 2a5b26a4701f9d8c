// What `MusicPlayerService` has to play, and in which order.

#include "audio/music_log.h"
#include "audio/music_player_service.h"
#include "base/error.h"
#include "base/worker.h"
#include "base/wrap_index.h"
#include "data/game_rows.h"

#include <QRandomGenerator>

#include <numeric>

namespace lb {

// Finds both tracks again by path, since their indexes may mean other tracks in the new list.
void MusicPlayerService::setPlaylist(QList<GameModel> tracks) {
    // Has to be read before the move, because `currentPath` looks into the old list.
    const QString selectedPath = currentPath();
    playlist = std::move(tracks);
    // A selection that is no longer in the list gives -1 and so falls back to the first track.
    selectedIndex = std::max(indexOf(selectedPath), 0);

    // An active track that has left the list keeps its old number while that still fits, so
    // playback goes on from the same place. Otherwise -1 makes index 0 the next one when shuffle
    // is off.
    if (const int found = indexOf(activePath()); found >= 0) {
        activeIndex = found;
        logMusic(LogLevel::info, QString("Playlist reordered: %1 tracks. Active track preserved at index: %2")
                                     .arg(playlist.size())
                                     .arg(found));
    } else if (!hasIndex(activeIndex)) {
        activeIndex = -1;
    }
    reshuffle();
    notifyLater();
}

void MusicPlayerService::setIndex(int index) {
    if (!hasIndex(index))
        return;
    selectedIndex = index;
    // A cached cover can be shown at once, while title, artist and album stay empty until the file
    // is read.
    const QByteArray* cached = pictures.object(currentPath());
    selectedTags = {.picture = cached ? *cached : QByteArray()};
    loadCurrentTags(index);
    publishProgress();
}

QCoro::Task<> MusicPlayerService::loadCurrentTags(int index) {
    const QPointer alive(this);
    const QString path = currentPath();
    AudioTags tags;
    try {
        const auto read = std::bind_front(readAudioTags, path);
        tags = co_await onWorker(read);
    } catch (const std::exception& error) {
        // The tags stay empty but are still published below, so listeners hear of the new
        // selection even when its file cannot be read.
        logMusic(LogLevel::warning,
                 QString("Error pre-loading metadata for index %1: ").arg(index) + errorText(error));
    }
    // Results may arrive late: if A and then B is selected, A's tags are dropped here because the
    // current path is B's.
    if (!alive || path != currentPath())
        co_return;

    // The very same bytes as before, so that views have no reason to decode them again.
    if (!selectedTags.picture.isEmpty())
        tags.picture = selectedTags.picture;
    selectedTags = tags;
    cachePicture(path, tags.picture);
    notifyLater();
}

// Takes the path by value, as the coroutine still needs it after the caller's string may have
// gone.
QCoro::Task<QByteArray> MusicPlayerService::extractPicture(QString path) {
    if (const QByteArray* cached = pictures.object(path))
        co_return *cached;

    const QPointer alive(this);
    try {
        const auto read = std::bind_front(readAudioTags, path);
        const AudioTags tags = co_await onWorker(read);
        // Only the cache needs the service; the picture goes back to the caller either way.
        if (alive)
            cachePicture(path, tags.picture);
        co_return tags.picture;
    } catch (const std::exception& error) {
        logMusic(LogLevel::warning, "Error extracting picture for " + path + ": " + errorText(error));
    }
    co_return QByteArray();
}

// QCache owns the new copy and deletes it at once if it alone exceeds the limit. Empty pictures
// are not stored, so a file without a cover is read again on each request.
void MusicPlayerService::cachePicture(const QString& path, const QByteArray& picture) {
    if (!picture.isEmpty())
        pictures.insert(path, new QByteArray(picture), picture.size());
}

std::optional<GameModel> MusicPlayerService::currentTrack() const {
    return hasIndex(selectedIndex) ? std::optional(playlist[selectedIndex]) : std::nullopt;
}

QString MusicPlayerService::currentPath() const {
    return hasIndex(selectedIndex) ? playlist[selectedIndex].romPath : QString();
}

QString MusicPlayerService::activePath() const {
    return playedTrack ? playedTrack->romPath : QString();
}

bool MusicPlayerService::isCurrentTrackActive() const {
    // Tests `playedTrack` first, since two empty paths would otherwise count as the same track.
    return playedTrack && activePath() == currentPath();
}

// Gives -1 for an unknown path, and the first place if a path occurs twice.
int MusicPlayerService::indexOf(const QString& path) const {
    const auto found = std::ranges::find(playlist, path, &GameModel::romPath);
    return found == playlist.end() ? -1 : static_cast<int>(found - playlist.begin());
}

// Needs a playlist that is not empty, because the shuffled branch reads an element. With the order
// {2, 0, 1} and track 0 active, its place is 1 and the next track is the one at place 2, track 1.
int MusicPlayerService::nextIndex() const {
    if (!shuffleEnabled)
        return wrapIndex(activeIndex + 1, playlist.size());
    const qsizetype place = std::max<qsizetype>(shuffledOrder.indexOf(activeIndex), 0);
    return shuffledOrder[wrapIndex(place + 1, shuffledOrder.size())];
}

// The order holds indexes into `playlist`, so it must be rebuilt whenever the list is replaced.
void MusicPlayerService::reshuffle() {
    shuffledOrder.resize(playlist.size());
    std::iota(shuffledOrder.begin(), shuffledOrder.end(), 0);
    std::shuffle(shuffledOrder.begin(), shuffledOrder.end(), *QRandomGenerator::global());
}

void MusicPlayerService::toggleShuffle() {
    shuffleEnabled = !shuffleEnabled;
    reshuffle();
    logMusic(LogLevel::info, "Shuffle toggled: " + QVariant(shuffleEnabled).toString());
    notifyListeners();
}

// Remembers a path and not an index, so the loop stays with its track when the playlist is
// reordered.
void MusicPlayerService::setLoop(bool enabled, const QString& trackPath) {
    loopTrackPath.reset();
    if (enabled)
        loopTrackPath = trackPath.isEmpty() ? currentPath() : trackPath;
    logMusic(LogLevel::info, QString("Looping set to: %1 (Track: %2)")
                                 .arg(QVariant(enabled).toString(), loopTrackPath.value_or("none")));
    notifyListeners();
}

void MusicPlayerService::toggleFavorite() {
    std::optional<GameModel> track = currentTrack();
    if (!track)
        return;
    // The database comes first: if it throws, the list and the listeners still have the old flag.
    try {
        SqliteService::toggleRomFavorite(track->romPath);
    } catch (const std::exception& error) {
        return logMusic(LogLevel::error, "Error toggling favorite for track: " + errorText(error));
    }
    track->isFavorite = !track->isFavorite;
    playlist[selectedIndex] = *track;
    logMusic(LogLevel::info, "Toggled favorite for: " + track->romname);
    emit favoriteToggled(*track);
    notifyListeners();
}

// Queued, so listeners run from the event loop and not in the middle of the caller's work. Qt
// drops the call if the service is destroyed before that.
void MusicPlayerService::notifyLater() {
    QMetaObject::invokeMethod(this, &MusicPlayerService::notifyListeners, Qt::QueuedConnection);
}

} // namespace lb
