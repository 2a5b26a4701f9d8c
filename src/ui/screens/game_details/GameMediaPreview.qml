import QtQuick
import Lanternbay

// The screenshot or the preview video, in a box of its own proportions.
Item {
    id: media

    readonly property real ratio: showsVideo ? video.aspectRatio : screenshot.aspectRatio || 16 / 9
    readonly property bool showsVideo: !tab.isVideoDelayActive && tab.preview.ready && video.aspectRatio > 0
    required property GameDetailsGameInfoTab tab

    Rectangle {
        id: box

        anchors.centerIn: parent
        color: Theme.surfaceContainerHigh
        height: Math.round(width / media.ratio)
        objectName: "card_preview"
        radius: 8 * Theme.u
        width: Math.floor(Math.min(media.width, media.height * media.ratio))

        Shadow {
            radius: box.radius
        }
        Icon {
            anchors.centerIn: parent
            color: Theme.alpha(Theme.onSurface, 0.3)
            name: "hide_image"
            size: 48
            visible: screenshot.failed
        }
        Picture {
            id: screenshot

            anchors.fill: parent
            fillMode: Picture.Cover
            keepPrevious: true
            radius: box.radius
            source: media.tab.card.art.screenshot
        }
        RoundedClip {
            anchors.fill: parent
            objectName: "card_video"
            radius: box.radius
            visible: media.showsVideo

            PreviewVideo {
                id: video

                anchors.fill: parent
                cover: true
                preview: media.tab.preview
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.margins: 8 * Theme.u
            anchors.right: parent.right
            color: Theme.alpha("black", 0.65)
            height: 24 * Theme.u
            objectName: "card_sound"
            radius: 6 * Theme.u
            visible: !media.tab.isVideoDelayActive && media.tab.preview.ready
            width: 48 * Theme.u

            Row {
                anchors.centerIn: parent
                spacing: 4 * Theme.u

                TintedImage {
                    color: "white"
                    size: 16
                    source: Theme.image("gamepad/Xbox_Menu_button.png")
                }
                Icon {
                    color: "white"
                    name: media.tab.videoSound ? "volume_up" : "volume_off"
                }
            }
            Tappable {
                onTapped: {
                    Sfx.nav();
                    media.tab.toggleVideoMute();
                }
            }
        }
    }
}
