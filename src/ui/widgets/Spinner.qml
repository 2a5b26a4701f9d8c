import QtQuick
import QtQuick.Shapes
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

    // Whether the picture of its arc is kept already for the window of `place`: asked without drawing, of a
    // spinner that need not be shown.
    function hasPictureIn(place: Item): bool {
        return kept.hasPictureIn(place);
    }

    // The arc is drawn once into a texture, and only the texture turns: redrawing a multisampled
    // shape at every frame costs a core on a software renderer. The thread that draws turns it, so that
    // the UI thread has no part in those frames. Resolving the texture's samples costs the first frame
    // of each run the renderer's own programs for it; the texture kept from an earlier run is the same.
    TurningItem {
        id: turning

        // Not anchored: a copy of the window may lift it out of the spinner, over the copy.
        height: spinner.height
        period: 1000
        running: spinner.visible && Scene.windowShown
        width: spinner.width

        KeptLayer {
            id: kept

            anchors.fill: parent
            layered: arcShape
            look: `${arc.strokeColor} ${arc.strokeWidth} ${arc.capStyle} ${arcAngle.radiusX} ${arcAngle.sweepAngle}`
        }
        Shape {
            id: arcShape

            anchors.fill: parent
            layer.enabled: spinner.visible && !kept.shown
            layer.samples: 4
            layer.smooth: true
            visible: !kept.shown

            ShapePath {
                id: arc

                capStyle: ShapePath.RoundCap
                fillColor: "transparent"
                // Lifted, it is drawn over what lay over it.
                strokeColor: turning.tint.a > 0 ? Qt.tint(spinner.color, turning.tint) : spinner.color
                strokeWidth: spinner.thickness * Theme.u

                PathAngleArc {
                    id: arcAngle

                    centerX: spinner.width / 2
                    centerY: spinner.height / 2
                    radiusX: (spinner.width - arc.strokeWidth) / 2 - 1
                    radiusY: radiusX
                    sweepAngle: 270
                }
            }
        }
    }
}
