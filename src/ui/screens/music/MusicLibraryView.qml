import QtQuick
import Lanternbay

Item {
    id: view

    required property MusicLibrary page

    MusicList {
        id: tracks

        height: view.height
        library: view.page
        width: 160 * Theme.u
    }
    MusicPlayer {
        anchors.fill: parent
        anchors.leftMargin: tracks.width + 8 * Theme.u
        anchors.margins: 8 * Theme.u
        library: view.page
    }
}
