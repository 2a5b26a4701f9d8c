import QtQuick
import Lanternbay

// The progress of a game's scrape, along the bottom edge of its card.
Item {
    id: strip

    // From 0 to 1.
    property real progress: 0
    // Of the bottom corners.
    property real radius: 0

    clip: true

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: -strip.radius
        color: Theme.alpha("black", 0.7)
        radius: strip.radius
    }
    Icon {
        id: icon

        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        name: "image_search"
        size: 11
        x: 7 * Theme.u
    }
    ProgressBar {
        anchors.left: icon.right
        anchors.margins: 4 * Theme.u
        anchors.right: percentage.left
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.alpha("white", 0.24)
        height: 4 * Theme.u
        value: strip.progress
    }
    Label {
        id: percentage

        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        size: 9
        text: Theme.percent(strip.progress)
        x: strip.width - width - icon.x
    }
}
