import QtQuick
import Lanternbay

// What the grid's large card shows over the game's fan art: its logo, its name and its play time.
Item {
    id: overlay

    required property var card
    required property bool isSelected
    required property real radius

    Picture {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -12.5 * Theme.u
        height: Math.min(128 * Theme.u, overlay.height - 65 * Theme.u)
        source: overlay.card.logo
        width: overlay.width - 120 * Theme.u
    }
    Icon {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -16 * Theme.u
        color: Theme.alpha("white", 0.22)
        name: "sports_esports"
        size: overlay.height / Theme.u * 0.5
        visible: overlay.card.logo === "" && overlay.card.background === ""
    }
    RecentBadge {
        anchors.margins: 10 * Theme.u
        size: 8
    }
    Item {
        anchors.bottom: parent.bottom
        clip: true
        height: 42 * Theme.u
        width: parent.width

        // Only its lower corners are round.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: -radius
            color: Theme.alpha("black", 0.62)
            radius: overlay.radius
        }
        Column {
            anchors.centerIn: parent
            width: overlay.width - 24 * Theme.u

            MarqueeText {
                color: "white"
                isSelected: overlay.isSelected
                size: 13
                text: overlay.card.label
                width: parent.width
            }
            Label {
                color: Theme.alpha("white", 0.72)
                size: 9
                text: overlay.card.caption
                width: parent.width
            }
        }
    }
}
