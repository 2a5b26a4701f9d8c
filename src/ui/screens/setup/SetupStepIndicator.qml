pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Three numbered marks, joined by two connectors.
Item {
    id: indicator

    readonly property real connectorLength: (vertical ? 18 : 40) * Theme.u
    readonly property real diameter: (vertical ? 24 : 40) * Theme.u
    readonly property real length: 3 * diameter + 2 * connectorLength
    readonly property color reachedInk: "white"
    required property int step
    required property bool vertical

    height: vertical ? length : diameter
    width: vertical ? diameter : length

    Repeater {
        model: 3

        Rectangle {
            id: mark

            readonly property bool done: index < indicator.step
            required property int index
            readonly property real place: index * (indicator.diameter + indicator.connectorLength)
            readonly property bool reached: index <= indicator.step

            border.color: Theme.alpha(Theme.primary, reached ? 1 : 0.3)
            border.width: 2 * Theme.u
            color: Theme.alpha(Theme.primary, reached ? 1 : 0)
            height: indicator.diameter
            radius: height / 2
            width: height
            x: indicator.vertical ? 0 : place
            y: indicator.vertical ? place : 0

            Label {
                anchors.centerIn: parent
                color: mark.reached ? indicator.reachedInk : Theme.alpha(Theme.primary, 0.5)
                font.bold: true
                size: indicator.vertical ? 10 : 18
                text: mark.index + 1
                visible: !mark.done
            }
            Icon {
                anchors.centerIn: parent
                color: indicator.reachedInk
                name: "check"
                size: indicator.vertical ? 14 : 24
                visible: mark.done
            }
            Rectangle {
                color: Theme.alpha(Theme.primary, mark.done ? 1 : 0.2)
                height: indicator.vertical ? indicator.connectorLength : 2 * Theme.u
                visible: mark.index < 2
                width: indicator.vertical ? 2 * Theme.u : indicator.connectorLength
                x: indicator.vertical ? (mark.width - width) / 2 : mark.width
                y: indicator.vertical ? mark.height : (mark.height - height) / 2
            }
        }
    }
}
