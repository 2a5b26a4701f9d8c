import QtQuick
import Lanternbay

// The spectrum of the music. Once the bars have sunk after a pause it draws nothing more.
Item {
    id: visualizer

    property real intensity: 1
    required property bool playing

    objectName: "visualizer"

    VisualizerLevels {
        id: levels
    }
    FrameAnimation {
        running: visualizer.visible && Scene.windowShown && (visualizer.playing || !levels.atRest)

        onTriggered: levels.step(frameTime, visualizer.playing)
    }

    // The lamps need a night to shine in, whatever the palette.
    Rectangle {
        anchors.fill: parent
        color: Theme.oled ? "black" : Theme.mix("black", Theme.primary, 0.1)
        radius: effect.radius
    }
    ShaderEffect {
        id: effect

        readonly property color backdrop: "transparent"
        readonly property matrix4x4 highBars: levels.highBars
        readonly property matrix4x4 highPeaks: levels.highPeaks
        readonly property real intensity: visualizer.intensity
        readonly property matrix4x4 lowBars: levels.lowBars
        readonly property matrix4x4 lowPeaks: levels.lowPeaks
        property real playing: visualizer.playing ? 1 : 0
        readonly property color primary: Theme.primary
        readonly property real radius: 8 * Theme.u
        readonly property color secondary: Theme.secondary
        readonly property size size: Qt.size(width, height)
        readonly property color tertiary: Theme.tertiary
        readonly property real time: levels.time

        anchors.fill: parent
        fragmentShader: "qrc:/shaders/music_visualizer.frag.qsb"

        Behavior on playing  {
            NumberAnimation {
                duration: 400
            }
        }

        onStatusChanged: {
            if (status === ShaderEffect.Error)
                console.debug("Error loading visualizer shader: " + log);
        }
    }
}
