import QtQuick
import Lanternbay

// Plays the video of a GamePreview, fitted into this item. It plays on while hidden, and is released with the item.
Item {
    id: video

    // Width over height of the video's picture; 0 until there is one.
    readonly property real aspectRatio: player.implicitHeight > 0 ? player.implicitWidth / player.implicitHeight : 0
    // Fills the item and crops the picture, in place of fitting it.
    property bool cover: false
    required property GamePreview preview
    readonly property url source: preview.source

    // By address, never by type: the media framework is slow to load, and so waits for the first video.
    function load() {
        player.source = "";
        if (String(source) !== "")
            player.setSource("PreviewPlayer.qml", {
                    "host": video
                });
    }

    Component.onCompleted: load()
    onSourceChanged: load()

    Loader {
        id: player

        anchors.fill: parent

        onStatusChanged: {
            if (status === Loader.Error)
                video.preview.playerFailed("The media framework could not be loaded");
        }
    }
}
