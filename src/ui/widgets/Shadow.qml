import QtQuick
import Lanternbay

// The soft shadow, or glow, of its parent. Lengths are in pixels.
Item {
    id: shadow

    property real blur: 8 * Theme.u
    property color color: Theme.alpha("black", Theme.dark ? 0.4 : 0.2)
    property real offsetX: 0
    property real offsetY: 2 * Theme.u
    property real radius: 0
    property real spread: 0

    anchors.fill: parent
    z: -1

    ShaderEffect {
        readonly property real blur: Math.max(shadow.blur, 0.5)
        readonly property size boxSize: Qt.size(shadow.width, shadow.height)
        readonly property color color: shadow.color
        readonly property point offset: Qt.point(shadow.offsetX, shadow.offsetY)
        readonly property real radius: Math.min(shadow.radius, shadow.width / 2, shadow.height / 2)
        readonly property size size: Qt.size(width, height)
        readonly property real spread: shadow.spread

        fragmentShader: "qrc:/shaders/shadow.frag.qsb"
        height: shadow.height + 2 * (blur + spread)
        width: shadow.width + 2 * (blur + spread)
        x: shadow.offsetX - blur - spread
        y: shadow.offsetY - blur - spread
    }
}
