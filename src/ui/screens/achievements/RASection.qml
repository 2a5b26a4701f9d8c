import QtQuick
import Lanternbay

// A titled card of the dashboard. A notice takes the place of its children.
Rectangle {
    id: section

    default property alias content: body.data
    property string icon
    property string notice
    property string title

    border.color: Theme.divider
    color: Theme.surface
    radius: 12 * Theme.u

    Icon {
        id: glyph

        color: Theme.primary
        name: section.icon
        size: 14
        x: 12 * Theme.u
        y: 10 * Theme.u
    }
    Label {
        anchors.verticalCenter: glyph.verticalCenter
        font.weight: Font.DemiBold
        text: section.title
        width: section.width - x - glyph.x
        x: 32 * Theme.u
    }
    Item {
        id: body

        anchors.fill: parent
        anchors.margins: 6 * Theme.u
        anchors.topMargin: 30 * Theme.u
        visible: section.notice === ""
    }
    CenteredText {
        anchors.fill: body
        anchors.margins: 6 * Theme.u
        color: Theme.onSurfaceVariant
        size: 10
        text: section.notice
        verticalAlignment: Text.AlignVCenter
    }
}
