import QtQuick
import Lanternbay

// Makes its parent answer the pointer. It never takes the keyboard focus.
MouseArea {
    id: area

    // How strongly the parent should show the pointer: an opacity, or the amount of a mix.
    readonly property real emphasis: pressed ? 0.18 : pointedAt && containsMouse ? 0.1 : 0
    property bool pointedAt: false

    // The pointer itself has moved over the item, as opposed to the item moving under it.
    signal hovered
    signal tapped

    // A button's fill, lighter under the pointer and darker while pressed.
    function shade(fill) {
        return Theme.mix(fill, area.pressed ? "black" : "white", 1.5 * area.emphasis);
    }

    anchors.fill: parent
    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    hoverEnabled: true

    // A view may take an item off the window while it is held and delete it only later: letting go of it then
    // is no tap.
    onClicked: {
        if (area.Window.window)
            area.tapped();
    }
    onExited: pointedAt = false
    onHovered: pointedAt = true
    onPositionChanged: mouse => {
        if (!pressed && Scene.pointerMoved(mapToItem(null, mouse.x, mouse.y)))
            hovered();
    }
}
