pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The first letters of the games, with a highlight that slides to the selected game's.
CenteredList {
    id: bar

    readonly property real entryWidth: Math.round(30 * Theme.u)
    readonly property real fadeLength: 2 * pitch
    readonly property real pitch: entryWidth + spacing

    signal tapped(int entry)

    // A short bar stands in the middle.
    leftMargin: Math.max(4 * Theme.u, (width - count * pitch + spacing) / 2)
    objectName: "letterBar"
    orientation: ListView.Horizontal
    rightMargin: leftMargin
    scrollDuration: 200
    spacing: Math.round(6 * Theme.u)

    delegate: Item {
        id: entry

        readonly property bool current: index === bar.selectedIndex
        // Entries fade towards an edge beyond which more of them follow.
        readonly property real fromLeft: x - bar.contentX
        readonly property real fromRight: bar.width - fromLeft - width
        required property int index
        readonly property color ink: current ? Theme.readable(Theme.onPrimary, Theme.secondary) : Theme.onSurface
        required property string modelData

        height: bar.height
        objectName: "letter_" + modelData
        opacity: Math.max(0.2, Math.min(1, bar.atXBeginning ? 1 : fromLeft / bar.fadeLength, bar.atXEnd ? 1 : fromRight / bar.fadeLength))
        width: bar.entryWidth

        Rectangle {
            anchors.centerIn: parent
            color: Theme.alpha(Theme.primary, 0.12 + 1.5 * pointer.emphasis)
            height: highlight.height
            radius: highlight.radius
            visible: !entry.current
            width: entry.width
        }
        Icon {
            id: star

            anchors.centerIn: parent
            color: entry.ink
            name: "star"
            size: 14
            visible: entry.modelData === "★"
        }
        Label {
            anchors.centerIn: parent
            color: entry.ink
            font.weight: entry.current ? Font.ExtraBold : Font.Normal
            size: 11
            text: star.visible ? "" : entry.modelData
        }
        Tappable {
            id: pointer

            onTapped: bar.tapped(entry.index)
        }
    }

    Rectangle {
        id: highlight

        property real position: bar.selectedIndex

        color: Theme.secondary
        height: bar.entryWidth
        parent: bar.contentItem
        radius: 8 * Theme.u
        width: bar.entryWidth
        x: bar.originX + position * bar.pitch
        y: (bar.height - height) / 2

        Behavior on position  {
            NumberAnimation {
                duration: 120
                easing.type: Easing.InOutQuad
            }
        }
    }
}
