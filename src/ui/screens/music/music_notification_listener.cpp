/*
 * Listens to the player's change signal and shows a toast once a track is playing and its title is
 * known. announcedPath keeps further signals for the same track quiet.
 */
#include "ui/screens/music/music_notification_listener.h"

#include "audio/music_player_service.h"
#include "i18n/translation.h"
#include "ui/widgets/app_notification.h"

namespace lb {

MusicNotificationListener::MusicNotificationListener(QObject& owner) : QObject(&owner) {
    connect(&MusicPlayerService::instance(), &ChangeNotifier::changed, this,
            &MusicNotificationListener::onServiceChanged);
}

void MusicNotificationListener::onServiceChanged() {
    const MusicPlayerService& player = MusicPlayerService::instance();
    const std::optional<GameModel>& track = player.activeTrack();
    const AudioTags& tags = player.activeTags();
    // A track without a title is not marked as announced, so a later signal can still announce it
    // once its tags are there. Only the last path is kept: after tracks A, B and A again, A is
    // announced twice.
    if (!player.isPlaying() || !track || track->romPath == announcedPath || tags.title.isEmpty())
        return;

    announcedPath = track->romPath;
    const QString artist = tags.artist.isEmpty() ? translate("unknown_artist") : tags.artist;
    AppNotification::showNotification(tags.title + " • " + artist, ToastKind::info,
                                      {.title = translate("now_playing"),
                                       .icon = "music_note",
                                       .imageBytes = tags.picture,
                                       .notificationId = "music_change"});
}

} // namespace lb
