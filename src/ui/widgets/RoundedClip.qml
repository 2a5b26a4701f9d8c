pragma ComponentBehavior: Bound
import QtQuick

// Cuts its children to a rounded box. It draws them off screen first, so for a single picture use the
// radius of Picture instead.
Item {
    id: box

    // In pixels.
    property real radius: 0

    layer.enabled: visible
    layer.smooth: true

    layer.effect: ShaderEffect {
        readonly property real radius: Math.min(box.radius, box.width / 2, box.height / 2)
        readonly property size size: Qt.size(box.width, box.height)

        fragmentShader: "qrc:/shaders/rounded_clip.frag.qsb"
    }
}
