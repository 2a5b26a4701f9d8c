import QtQuick
import QtQuick.Shapes
import Lanternbay

// A ring that fills up clockwise, around its percentage.
Item {
    id: ring

    readonly property real thickness: 5 * Theme.u
    // From 0 to 1.
    property real value: 0

    height: 64 * Theme.u
    width: height

    Rectangle {
        anchors.fill: parent
        border.color: Theme.divider
        border.width: ring.thickness
        color: "transparent"
        radius: height / 2
    }
    Shape {
        anchors.fill: parent
        layer.enabled: ring.visible
        layer.samples: 4

        ShapePath {
            capStyle: ShapePath.RoundCap
            fillColor: "transparent"
            strokeColor: Theme.primary
            strokeWidth: ring.thickness

            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (ring.width - ring.thickness) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * ring.value
            }
        }
    }
    Label {
        anchors.centerIn: parent
        font.bold: true
        size: 13
        text: Theme.percent(ring.value)
    }
}
