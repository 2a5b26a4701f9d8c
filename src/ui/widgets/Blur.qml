import QtQuick
import Lanternbay

// A live, blurred copy of another item, worked out at a fraction of its size. For a still picture the blur
// of Picture is cheaper.
ShaderEffect {
    id: blur

    // In pixels.
    property real radius: 5 * Theme.u
    // Must not contain this item.
    property alias sourceItem: copy.sourceItem
    // The part of sourceItem to show; all of it when unset.
    property alias sourceRect: copy.sourceRect
    readonly property real reduction: Math.max(1, radius * 0.7)
    readonly property size reduced: Qt.size(Math.max(1, Math.ceil(width / reduction)), Math.max(1, Math.ceil(height / reduction)))
    readonly property ShaderEffectSource source: copy
    readonly property point texel: Qt.point(1 / reduced.width, 1 / reduced.height)

    fragmentShader: "qrc:/shaders/blur.frag.qsb"
    layer.enabled: true
    layer.smooth: true
    layer.textureSize: reduced // qmllint disable type

    ShaderEffectSource {
        id: copy

        mipmap: true
        visible: false
    }
}
