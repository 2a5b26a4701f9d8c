import QtQuick
import Lanternbay

// The floating card under every dialog and menu. It keeps its clicks from whatever lies below.
Rectangle {
    id: panel

    border.color: Theme.alpha(Theme.primary, 0.3)
    border.width: 1
    color: Theme.surface
    radius: 12 * Theme.u

    Shadow {
        blur: 14 * Theme.u
        offsetY: 5 * Theme.u
        radius: panel.radius
    }
    MouseArea {
        anchors.fill: parent
    }
}
