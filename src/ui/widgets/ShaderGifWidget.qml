import QtQuick
import Lanternbay

// An animated GIF that covers this item. It is empty until the file is decoded, and rests while hidden.
Item {
    id: gif

    property alias path: frames.path
    // In pixels.
    property real radius: 0
    readonly property alias ready: frames.ready
    property alias version: frames.version

    GifFrames {
        id: frames

        running: gif.visible && Scene.windowShown
    }
    ShaderEffectSource {
        id: frameTexture

        hideSource: true
        sourceItem: frames
        visible: false
    }
    ShaderEffect {
        readonly property real cover: 2
        readonly property real fit: cover
        readonly property var frame: frameTexture
        readonly property size frameSize: Qt.size(frames.width, frames.height)
        readonly property real radius: gif.radius
        readonly property size size: Qt.size(width, height)

        anchors.fill: parent
        fragmentShader: "qrc:/shaders/gif_player.frag.qsb"
        visible: frames.ready

        onStatusChanged: {
            if (status === ShaderEffect.Error)
                console.debug("Error loading GIF shader: " + log);
        }
    }
}
