import QtQuick
import Lanternbay

// The now-playing panel: the visualiser and the buttons, over the selected track and its seek bar.
Rectangle {
    id: panel

    required property MusicLibrary library
    readonly property real padding: 12 * Theme.u
    readonly property bool selectionLoops: library.loopingRow === library.list.games.selectedIndex
    readonly property bool selectionPlays: library.playingRow === library.list.games.selectedIndex

    border.color: Theme.alpha(Theme.primary, 0.25)
    color: Theme.alpha(Theme.surface, 0.5)
    radius: 12 * Theme.u

    MusicVisualizer {
        id: visualizer

        anchors.bottom: coverBox.top
        anchors.left: parent.left
        anchors.margins: panel.padding
        anchors.right: parent.right
        anchors.top: parent.top
        playing: panel.library.playing
    }
    Row {
        anchors.bottom: visualizer.bottom
        anchors.margins: 8 * Theme.u
        anchors.right: visualizer.right
        spacing: 6 * Theme.u

        GamepadActionButton {
            image: "gamepad/Xbox_B_button.png"
            label: qsTrId("back")
            objectName: "musicBack"
            tooltip: label

            onTapped: panel.library.list.goBack()
        }
        GamepadActionButton {
            highlighted: panel.library.shuffling
            icon: highlighted ? "shuffle_on" : "shuffle"
            image: "gamepad/Left Stick Click.png"
            objectName: "musicShuffle"
            tooltip: qsTrId("random")

            onTapped: panel.library.toggleShuffle()
        }
        GamepadActionButton {
            highlighted: panel.selectionLoops
            icon: highlighted ? "repeat_one" : "repeat"
            image: "gamepad/Xbox_View_button.png"
            objectName: "musicLoop"
            tooltip: qsTrId("loop")

            onTapped: panel.library.toggleLoop()
        }
        GamepadActionButton {
            highlighted: panel.selectionPlays
            icon: highlighted ? "pause" : "play_arrow"
            image: "gamepad/Xbox_A_button.png"
            objectName: "musicPlay"
            primary: true
            tooltip: highlighted ? qsTrId("pause") : qsTrId("play")

            onTapped: panel.library.togglePlayback()
        }
        GamepadActionButton {
            highlightColor: Theme.redAccent
            highlighted: panel.library.favorite
            icon: "favorite"
            image: "gamepad/Xbox_Y_button.png"
            objectName: "musicFavorite"
            tooltip: qsTrId("favorite")

            onTapped: panel.library.toggleFavorite()
        }
    }
    Rectangle {
        id: coverBox

        anchors.bottom: seekBar.top
        anchors.bottomMargin: 4 * Theme.u
        border.color: Theme.alpha(Theme.primary, 0.2)
        color: Theme.alpha(Theme.primary, 0.1)
        height: 56 * Theme.u
        radius: 8 * Theme.u
        width: height
        x: panel.padding

        Icon {
            anchors.centerIn: parent
            color: Theme.primary
            name: "music_note"
            objectName: "noCover"
            size: 28
            visible: cover.failed
        }
        Picture {
            id: cover

            anchors.fill: parent
            bytes: panel.library.cover
            fillMode: Picture.Cover
            keepPrevious: true
            objectName: "trackCover"
            radius: coverBox.radius
        }
    }
    Column {
        anchors.left: coverBox.right
        anchors.margins: panel.padding
        anchors.right: parent.right
        anchors.verticalCenter: coverBox.verticalCenter
        spacing: Theme.u

        MarqueeText {
            font.bold: true
            isSelected: panel.library.playing
            size: 17
            text: panel.library.title
            width: parent.width
        }
        MarqueeText {
            color: Theme.mix(Theme.primary, Theme.onSurface, 0.25)
            font.weight: Font.DemiBold
            isSelected: panel.library.playing
            size: 12
            text: panel.library.artist
            visible: text !== ""
            width: parent.width
        }
        MarqueeText {
            color: Theme.alpha(Theme.mix(Theme.primary, Theme.onSurface, 0.6), 0.85)
            isSelected: panel.library.playing
            size: 11
            text: panel.library.album
            visible: text !== ""
            width: parent.width
        }
    }
    SeekBar {
        id: seekBar

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * Theme.u
        library: panel.library
        width: visualizer.width
        x: panel.padding
    }
}
