import QtQuick
import Lanternbay

// An icon button that says what it does, to its left, while the pointer rests on it.
Button {
    property alias tooltip: tip.text

    accent: Theme.onSurface
    kind: Button.Plain
    size: 13

    onPointedAt: inside => tip.pointedAt = inside
    onTapped: tip.pointedAt = false

    Tooltip {
        id: tip

        anchors.right: parent.left
        anchors.rightMargin: 2 * Theme.u
        anchors.verticalCenter: parent.verticalCenter
    }
}
