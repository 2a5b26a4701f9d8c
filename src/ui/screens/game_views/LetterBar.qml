pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The first letters of the games, with a highlight that slides to the selected game's.
CenteredList {
    id: bar

    readonly property real entryWidth: Math.round(30 * Theme.u)
    readonly property real fadeLength: 2 * pitch
    readonly property real pitch: entryWidth + spacing
    // Where the entries' boxes lie within a pixel of the window, in units.
    property point boxPlace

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
            id: box

            anchors.centerIn: parent
            color: Theme.alpha(Theme.primary, 0.12 + 1.5 * pointer.emphasis)
            height: highlight.height
            radius: highlight.radius
            visible: !entry.current && !copy.drawn
            width: entry.width
        }
        ShapeCopy {
            id: copy

            anchors.fill: box
            place: bar.boxPlace
            source: boxPixels
            wanted: !entry.current && pointer.emphasis === 0

            onLiesChanged: if (lies.x >= 0)
                bar.boxPlace = lies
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

    // A box at rest, drawn once where the entries' boxes lie within a pixel, which they then copy.
    Rectangle {
        id: boxShape

        color: Theme.alpha(Theme.primary, 0.12)
        height: highlight.height
        radius: highlight.radius
        width: bar.entryWidth
    }
    ShaderEffectSource {
        id: boxPixels

        hideSource: true
        smooth: false
        sourceItem: boxShape
        sourceRect: Qt.rect(-bar.boxPlace.x, -bar.boxPlace.y, Math.ceil(boxShape.width + bar.boxPlace.x), Math.ceil(boxShape.height + bar.boxPlace.y))
        visible: false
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
