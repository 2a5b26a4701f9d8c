import QtQuick
import Lanternbay

// How far the selected track has played, with the times below. Dragging it seeks.
Item {
    id: bar

    required property MusicLibrary library
    readonly property real played: library.length > 0 ? Math.min(library.position / library.length, 1) : 0

    function seekTo(x: real) {
        const seconds = Math.floor(Math.max(0, Math.min(x / width, 1)) * library.length);
        if (seconds !== library.position)
            library.seek(seconds);
    }

    height: slider.height + elapsed.height

    MouseArea {
        id: slider

        cursorShape: bar.library.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        height: 18 * Theme.u
        objectName: "seekBar"
        width: bar.width

        onPositionChanged: mouse => bar.seekTo(mouse.x)
        onPressed: mouse => bar.seekTo(mouse.x)

        Rectangle {
            id: groove

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.alpha(Theme.primary, 0.15)
            height: 3 * Theme.u
            radius: height / 2
            width: bar.width

            Rectangle {
                color: Theme.primary
                height: groove.height
                radius: groove.radius
                width: thumb.x + thumb.radius
            }
            Rectangle {
                id: thumb

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.primary
                height: 10 * Theme.u
                radius: height / 2
                width: height
                x: bar.played * (bar.width - width)
            }
        }
    }
    Label {
        id: elapsed

        anchors.top: slider.bottom
        color: Theme.onSurfaceVariant
        size: 10
        text: bar.library.timeText(bar.library.position)
    }
    Label {
        anchors.right: parent.right
        anchors.top: slider.bottom
        color: Theme.onSurfaceVariant
        size: 10
        text: bar.library.timeText(bar.library.length)
    }
}
