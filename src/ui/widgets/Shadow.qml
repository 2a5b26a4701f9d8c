import QtQuick
import Lanternbay

// The soft shadow, or glow, of its parent. Lengths are in pixels.
Item {
    id: shadow

    property real blur: 8 * Theme.u
    property color color: Theme.alpha("black", Theme.dark ? 0.4 : 0.2)
    property real offsetX: 0
    property real offsetY: 2 * Theme.u
    // Where it rests on the window's pixels, its straight sides are drawn flat, row by row.
    property bool pixelSides: false
    property real radius: 0
    property real spread: 0

    anchors.fill: parent
    z: -1

    ShadowBox {
        blur: Math.max(shadow.blur, 0.5)
        boxSize: Qt.size(shadow.width, shadow.height)
        color: shadow.color
        height: shadow.height + 2 * (blur + spread)
        offset: Qt.point(shadow.offsetX, shadow.offsetY)
        pixelSides: shadow.pixelSides
        radius: Math.min(shadow.radius, shadow.width / 2, shadow.height / 2)
        spread: shadow.spread
        width: shadow.width + 2 * (blur + spread)
        x: shadow.offsetX - blur - spread
        y: shadow.offsetY - blur - spread
    }
}
