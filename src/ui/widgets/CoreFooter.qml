import QtQuick
import Lanternbay

// The bar under a browsing screen: its children at the left, its pad hints at the right.
Item {
    id: footer

    default property alias content: left.data
    // In pixels: what the controls leave for the content.
    readonly property real contentWidth: left.width
    property alias controls: right.data

    implicitHeight: 42 * Theme.u

    Item {
        id: left

        height: footer.height
        width: right.x - 2 * x
        x: 12 * Theme.u
    }
    Row {
        id: right

        anchors.verticalCenter: parent.verticalCenter
        spacing: 8 * Theme.u
        x: footer.width - width - 12 * Theme.u
    }
}
