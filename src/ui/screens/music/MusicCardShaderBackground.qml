import QtQuick
import Lanternbay

// Shown while a track with a cover plays: a record that spins with the cover for its label, or the plain
// cover while that cannot be drawn.
Item {
    id: card

    required property real radius
    readonly property alias shown: trackCover.shown
    readonly property bool spins: label.ready && record.status === Image.Ready && effect.status !== ShaderEffect.Error
    required property color tint

    objectName: "musicRecord"
    visible: shown

    MusicCardCover {
        id: trackCover

        onTrackChanged: effect.time = 0
    }
    FrameAnimation {
        running: card.spins && card.visible && Scene.windowShown

        onTriggered: effect.time += frameTime
    }
    Picture {
        anchors.fill: parent
        bytes: trackCover.bytes
        fillMode: Picture.Cover
        keepPrevious: true
        radius: card.radius
        visible: !card.spins
    }
    Picture {
        id: label

        bytes: trackCover.bytes
        fadeDuration: 0
        fillMode: Picture.Cover
        height: 512
        keepPrevious: true
        width: 512

        onStatusChanged: {
            if (failed && card.shown)
                console.debug("Error decoding cover image for music card shader: not a picture");
        }
    }
    ShaderEffectSource {
        id: labelTexture

        hideSource: true
        mipmap: true
        sourceItem: label
        visible: false
    }
    Image {
        id: record

        asynchronous: true
        mipmap: true
        source: Theme.image("music/disk.webp")
        visible: false
    }
    ShaderEffect {
        id: effect

        readonly property var cover: labelTexture
        readonly property size coverSize: Qt.size(label.width, label.height)
        readonly property var disk: record
        readonly property size diskSize: Qt.size(record.width, record.height)
        readonly property real radius: card.radius
        readonly property size size: Qt.size(width, height)
        property real time: 0
        readonly property color tint: card.tint

        anchors.fill: parent
        fragmentShader: "qrc:/shaders/music_card_background.frag.qsb"
        visible: card.spins

        onStatusChanged: {
            if (status === ShaderEffect.Error)
                console.debug("Error loading music card shader: " + log);
        }
    }
}
