import QtQuick
import Lanternbay

// A word or two on a small pill.
Rectangle {
    id: badge

    // In pixels. A longer text is cut.
    property real maximumTextWidth: Infinity
    // Of the text, in design units.
    property alias size: caption.size
    property alias text: caption.text
    property alias textColor: caption.color
    readonly property real textHeight: caption.height
    readonly property real textWidth: caption.width
    property int weight: Font.Bold
    property real letterSpacing: 0

    color: Theme.secondary
    implicitHeight: textHeight + 5 * Theme.u
    implicitWidth: textWidth + 14 * Theme.u
    radius: height / 2

    Label {
        id: caption

        anchors.centerIn: parent
        color: Theme.readable(Theme.onSecondary, Theme.secondary)
        font.letterSpacing: badge.letterSpacing
        font.weight: badge.weight
        size: 9
        width: Math.min(implicitWidth, badge.maximumTextWidth)
    }
}
