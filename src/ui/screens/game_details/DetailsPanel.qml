import QtQuick
import Lanternbay

// The box of a card tab: a heading, a divider, and its children in the room below.
Rectangle {
    id: panel

    default property alias content: body.data
    // Items at the right end of the heading, which have `headerRoom` pixels to share.
    property alias headerItems: trailing.data
    readonly property real headerRoom: width - heading.x - heading.width - 28 * Theme.u
    property string icon
    property string title

    color: Theme.surface
    radius: 8 * Theme.u

    Shadow {
        radius: panel.radius
    }
    Icon {
        anchors.verticalCenter: heading.verticalCenter
        name: panel.icon
        size: 14
        x: 12 * Theme.u
    }
    Label {
        id: heading

        font.bold: true
        text: panel.title
        x: 32 * Theme.u
        y: (divider.y - height) / 2
    }
    Row {
        id: trailing

        anchors.verticalCenter: heading.verticalCenter
        spacing: 6 * Theme.u
        x: parent.width - width - 12 * Theme.u
    }
    Rectangle {
        id: divider

        color: Theme.divider
        height: 1
        width: parent.width - 2 * x
        x: 12 * Theme.u
        y: 32 * Theme.u
    }
    Item {
        id: body

        anchors.fill: parent
        anchors.margins: 8 * Theme.u
        anchors.topMargin: divider.y + 8 * Theme.u
    }
}
