import QtQuick
import Lanternbay

// A game's score out of ten, beside a star that runs from red to green.
Rectangle {
    id: badge

    // 1 is the size that a footer strip has room for.
    property real magnification: 1
    // From 0 to 20.
    property real rating: 0
    readonly property real score: Math.max(0, Math.min(10, rating / 2))

    // A score below 1 goes on past the red.
    function channel(low: real, high: real): real {
        return Math.max(0, Math.min(1, low + (high - low) * (score - 1) / 9));
    }

    color: Theme.alpha("black", 0.87)
    implicitHeight: 28 * magnification * Theme.u
    implicitWidth: parts.width + 16 * Theme.u
    radius: 8 * Theme.u

    Row {
        id: parts

        anchors.centerIn: parent
        spacing: 4 * Theme.u

        Icon {
            readonly property color low: Theme.redAccent
            readonly property color high: Theme.lightGreenAccent

            anchors.verticalCenter: parent.verticalCenter
            color: Qt.rgba(badge.channel(low.r, high.r), badge.channel(low.g, high.g), badge.channel(low.b, high.b), 1)
            name: "star"
            size: 16 * badge.magnification
        }
        Label {
            color: "white"
            font.weight: Font.DemiBold
            size: 15 * badge.magnification
            text: badge.score.toFixed(1)
        }
    }
}
