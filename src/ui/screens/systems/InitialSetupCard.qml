import QtQuick
import Lanternbay

// One card of the empty library's panel. Its content is centred, and scrolls when it is too tall.
Rectangle {
    id: card

    default property alias content: column.data
    property alias spacing: column.spacing

    border.color: Theme.divider
    color: Theme.surface
    implicitHeight: column.height + 48
    radius: 20

    Flickable {
        anchors.fill: parent
        clip: true
        contentHeight: card.implicitHeight
        interactive: contentHeight > height

        Column {
            id: column

            width: card.width - 48
            x: 24
            y: Math.max(24, (card.height - height) / 2)
        }
    }
}
