import QtQuick
import Lanternbay

// The turning arc that stands for a wait of unknown length. It rests while hidden.
Item {
    id: spinner

    property color color: Theme.primary
    // In design units.
    property real size: 32
    property real thickness: size / 9

    height: size * Theme.u
    width: height

    // The arc is painted once into a texture, and only the texture turns: redrawing it at every frame
    // costs a core on a software renderer. The thread that draws turns it, so that the UI thread has no
    // part in those frames.
    TurningItem {
        anchors.fill: parent
        period: 1000
        running: spinner.visible && Scene.windowShown

        SpinnerArc {
            anchors.fill: parent
            color: spinner.color
            thickness: spinner.thickness * Theme.u
        }
    }
}
