import QtQuick
import Lanternbay

// A faintly framed box around a column.
Rectangle {
    id: box

    default property alias content: column.data
    readonly property real contentWidth: width - 2 * padding * Theme.u
    // Both in design units.
    property real padding: 12
    property real spacing: 8

    border.color: Theme.alpha(Theme.primary, 0.2)
    color: Theme.alpha(Theme.surface, 0.5)
    implicitHeight: column.height + 2 * column.y
    radius: 12 * Theme.u

    Column {
        id: column

        spacing: box.spacing * Theme.u
        width: box.contentWidth
        x: box.padding * Theme.u
        y: x
    }
}
