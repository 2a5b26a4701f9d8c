pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// A card's picture or, without one, a pattern in its system's colours. The music card turns into a
// record while a track plays.
Item {
    id: background

    required property var card
    readonly property bool isMusic: card.folderName === "music"
    required property real radius
    property bool recordShown: false
    readonly property bool showsRecord: isMusic && recordShown

    ShaderEffect {
        readonly property color color1: background.card.color1
        readonly property color color2: background.card.color2
        readonly property real motif: background.card.motif
        readonly property real radius: background.radius
        readonly property size size: Qt.size(width, height)

        anchors.fill: parent
        fragmentShader: "qrc:/shaders/system_card.frag.qsb"
        visible: !picture.ready
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        radius: background.radius
        visible: picture.ready
    }
    Picture {
        id: picture

        anchors.fill: parent
        fillMode: Picture.Cover
        objectName: "cardBackground_" + background.card.folderName
        radius: background.radius
        source: background.card.isAnimated ? "" : background.card.background
        version: background.card.imageVersion
    }
    Repeater {
        model: background.card.isAnimated ? 1 : 0

        Rectangle {
            anchors.fill: background
            color: gif.ready ? Theme.surface : "transparent"
            radius: background.radius
            visible: !background.showsRecord

            ShaderGifWidget {
                id: gif

                anchors.fill: parent
                objectName: "cardGif_" + background.card.folderName
                path: background.card.background
                radius: background.radius
                version: background.card.imageVersion
            }
        }
    }
    Repeater {
        model: background.isMusic ? 1 : 0

        MusicCardShaderBackground {
            id: record

            anchors.fill: background
            radius: background.radius
            tint: background.card.color1

            Binding {
                property: "recordShown"
                target: background
                value: record.shown
            }
        }
    }
}
