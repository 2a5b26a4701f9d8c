/*
 * Keeps two lists in step, the page's tracks and the player's playlist, and answers the panel's
 * properties from the player. Changes in the page's model go out through the two handOver methods.
 * Changes in the player come back through followPlayer(), which moves the page's selection and
 * then has the view read its properties again. The comparison in handOverSelection() keeps the two
 * directions from chasing each other.
 */
#include "ui/screens/music/music_library.h"

#include "audio/music_player_service.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "online/theme_packs/lux_assets_provider.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

MusicPlayerService& player() {
    return MusicPlayerService::instance();
}

// An empty model stands in when nothing is selected, so artist() and isFavorite() need no null
// check.
GameModel selectedTrack() {
    return player().currentTrack().value_or(GameModel());
}

} // namespace

MusicLibrary::MusicLibrary(SystemGamesList& page)
    : Screen("MusicLibraryView"), page(page), tracks(*page.games()) {}

void MusicLibrary::onShow() {
    // The playlist goes first, because the index that handOverSelection() passes on counts rows of
    // that list.
    handOverTracks();
    handOverSelection();
    connect(&tracks, &GameListModel::countChanged, this, &MusicLibrary::handOverTracks);
    connect(&tracks, &GameListModel::rowsMoved, this, &MusicLibrary::handOverTracks);
    connect(&tracks, &GameListModel::dataChanged, this, &MusicLibrary::handOverTracks);
    connect(&tracks, &GameListModel::selectionChanged, this, &MusicLibrary::handOverSelection);

    connect(&LuxAssetsProvider::instance(), &ChangeNotifier::changed, this, &MusicLibrary::artChanged);
    connect(&player(), &ChangeNotifier::changed, this, &MusicLibrary::followPlayer);
    connect(&player(), &MusicPlayerService::positionChanged, this, &MusicLibrary::progressChanged);
    connect(&player(), &MusicPlayerService::durationChanged, this, &MusicLibrary::progressChanged);
    connect(&player(), &MusicPlayerService::favoriteToggled, this, [this](const GameModel& track) {
        SqliteConfigProvider::instance().refreshDetectedSystems();
        page.handleFavoriteToggled(track.key(), track.isFavorite);
    });
}

void MusicLibrary::onLeave() {
    // onShow() makes these connections anew; left in place, they would fire twice after a second
    // show.
    tracks.disconnect(this);
    player().disconnect(this);
}

void MusicLibrary::handOverTracks() {
    player().setPlaylist(tracks.games().toList());
}

void MusicLibrary::handOverSelection() {
    const GameModel* track = tracks.selectedGame();
    if (!track)
        return;
    // The exchange stores the new path and yields the old one. The index is sent when either test
    // differs: a track that moved from row 5 to row 0 keeps its path, but a player still at 5 must
    // be told. When both agree nothing is sent, which ends the round trip that followPlayer()
    // begins.
    const bool sameTrack = std::exchange(selectedPath, track->romPath) == track->romPath;
    if (!sameTrack || player().currentIndex() != tracks.selectedIndex())
        player().setIndex(tracks.selectedIndex());
}

void MusicLibrary::followPlayer() {
    // The player moves its selection past tracks that do not play.
    page.select(player().currentIndex());
    emit playerChanged();
}

bool MusicLibrary::isPlaying() const {
    return player().isPlaying();
}

bool MusicLibrary::isShuffling() const {
    return player().isShuffleEnabled();
}

int MusicLibrary::playingRow() const {
    return isPlaying() && player().activeTrack() ? tracks.indexOf(player().activeTrack()->key()) : -1;
}

// With looping off the condition fails at once, so no row is looked at and the result is -1.
int MusicLibrary::loopingRow() const {
    for (int row = 0; player().isLoopEnabled() && row < tracks.count(); ++row) {
        if (player().isLoopingFor(tracks.games()[row].romPath))
            return row;
    }
    return -1;
}

// A tagged title wins, then the library's titleName, then its realname.
QString MusicLibrary::title() const {
    if (!player().currentTags().title.isEmpty())
        return player().currentTags().title;
    const std::optional<GameModel> track = player().currentTrack();
    if (!track)
        return translate("no_track_selected");
    return track->titleName.isEmpty() ? track->realname : track->titleName;
}

QString MusicLibrary::artist() const {
    const QString& tagged = player().currentTags().artist;
    return tagged.isEmpty() ? selectedTrack().developer : tagged;
}

QString MusicLibrary::album() const {
    return player().currentTags().album;
}

// A selected track without a picture borrows the one of the active track.
QByteArray MusicLibrary::cover() const {
    const QByteArray& own = player().currentTags().picture;
    return own.isEmpty() ? player().activeTags().picture : own;
}

bool MusicLibrary::isFavorite() const {
    return selectedTrack().isFavorite;
}

int MusicLibrary::position() const {
    return static_cast<int>(player().position() / 1s);
}

int MusicLibrary::length() const {
    return static_cast<int>(player().duration() / 1s);
}

// 187 seconds give 187 / 60 = 3 and 187 % 60 = 7, hence "03:07"; 3725 give "62:05".
QString MusicLibrary::timeText(int seconds) const {
    return QString::asprintf("%02d:%02d", seconds / 60, seconds % 60);
}

void MusicLibrary::togglePlayback() {
    player().togglePlayback();
}

void MusicLibrary::toggleShuffle() {
    player().toggleShuffle();
}

void MusicLibrary::toggleLoop() {
    player().setLoop(!player().isCurrentTrackLooping());
}

void MusicLibrary::toggleFavorite() {
    player().toggleFavorite();
}

void MusicLibrary::seek(int seconds) {
    // The empty bar of a track that is only selected must not rewind the one that plays.
    if (length() > 0)
        player().seek(seconds * 1s);
}

void MusicLibrary::pressLoop() {
    if (player().isCurrentTrackLooping()) {
        player().setLoop(false);
        AppNotification::showNotification(translate("loop_deactivated"));
        return;
    }
    // The move comes before the loop is set, so any change of rows that it signals has been handed
    // to the player by then.
    tracks.moveSelectedToTop();
    player().setLoop(true);
    AppNotification::showNotification(translate("loop_activated"), ToastKind::success);
}

void MusicLibrary::pressShuffle() {
    toggleShuffle();
    // Read after the toggle, so the toast names the new state.
    AppNotification::showNotification(translate(isShuffling() ? "shuffle_enabled" : "shuffle_disabled"));
}

} // namespace lb
