import QtQuick
import Lanternbay

// A tile over a title and a line that explains it.
Column {
    id: message

    property string hint
    property string icon
    property alias tileContent: tile.data
    property string title

    spacing: 8 * Theme.u
    width: 260 * Theme.u

    IconTile {
        id: tile

        anchors.horizontalCenter: parent.horizontalCenter
        border.color: Theme.alpha(accent, 0.3)
        icon: message.icon
        iconSize: 30
        size: 56
    }
    CenteredText {
        font.bold: true
        size: 16
        text: message.title
        topPadding: 4 * Theme.u
        width: message.width
    }
    CenteredText {
        color: Theme.alpha(Theme.onSurface, 0.7)
        size: 11
        text: message.hint
        width: message.width
    }
}
