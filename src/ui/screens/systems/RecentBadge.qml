import QtQuick
import Lanternbay

// Marks the card of the game played last, in its top right corner.
Badge {
    anchors.right: parent.right
    anchors.top: parent.top
    color: Theme.primary
    height: textHeight + size / 12 * 10 * Theme.u
    letterSpacing: 1.2
    radius: 5 * Theme.u
    size: 12
    text: qsTrId("recent_badge")
    textColor: Theme.readable("white", Theme.primary)
    weight: Font.Black
    width: textWidth + size / 12 * 20 * Theme.u
}
