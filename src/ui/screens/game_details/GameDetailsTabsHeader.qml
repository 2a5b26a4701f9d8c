pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The strip of tab icons, between the bumpers that step through them.
Rectangle {
    id: header

    required property GameDetailsCardList card
    readonly property real cellWidth: 42 * Theme.u

    color: Theme.surface
    height: 34 * Theme.u
    radius: 10 * Theme.u
    width: cells.width + 2 * cells.x

    Shadow {
        radius: header.radius
    }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.onSurfaceVariant
        size: 22
        source: Theme.image("gamepad/Xbox_LB_bumper.png")
        x: 7 * Theme.u
    }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.onSurfaceVariant
        size: 22
        source: Theme.image("gamepad/Xbox_RB_bumper.png")
        x: parent.width - width - 7 * Theme.u
    }
    Rectangle {
        property real position: header.card.tabIndex

        anchors.verticalCenter: parent.verticalCenter
        color: Theme.secondary
        height: parent.height - 6 * Theme.u
        radius: 7 * Theme.u
        width: header.cellWidth
        x: cells.x + position * width

        Behavior on position  {
            NumberAnimation {
                duration: 160
                easing.type: Easing.InOutQuad
            }
        }
    }
    Row {
        id: cells

        x: 35 * Theme.u
        y: 3 * Theme.u

        Repeater {
            model: header.card.tabs

            Rectangle {
                id: cell

                required property int index
                required property var modelData

                color: Theme.alpha(Theme.onSurface, pointer.emphasis)
                height: header.height - 2 * cells.y
                radius: 7 * Theme.u
                objectName: "card_tab_" + modelData.name
                width: header.cellWidth

                TintedImage {
                    anchors.centerIn: parent
                    color: cell.index === header.card.tabIndex ? Theme.readable(Theme.onPrimary, Theme.secondary) : Theme.onSurface
                    size: 20
                    source: Theme.image("icons/" + cell.modelData.icon)
                }
                Tappable {
                    id: pointer

                    onTapped: header.card.tapTab(cell.index)
                }
            }
        }
    }
}
