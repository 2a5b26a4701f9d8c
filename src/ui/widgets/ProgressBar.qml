import QtQuick
import Lanternbay

// A bar that fills up, or sweeps for a wait of unknown length.
Rectangle {
    id: bar

    property color fillColor: Theme.primary
    property bool indeterminate: false
    // From 0 to 1.
    property real value: 0
    property real shownValue: Math.max(0, Math.min(1, value || 0))
    property real sweep

    color: Theme.alpha(Theme.onSurface, 0.15)
    implicitHeight: 6 * Theme.u
    implicitWidth: 120 * Theme.u
    radius: height / 2

    Behavior on shownValue  {
        enabled: bar.visible

        NumberAnimation {
            duration: 150
        }
    }
    NumberAnimation on sweep  {
        duration: 1200
        easing.type: Easing.InOutQuad
        from: -0.4
        loops: Animation.Infinite
        running: bar.indeterminate && bar.visible
        to: 1
    }

    Rectangle {
        color: bar.fillColor
        height: bar.height
        radius: bar.radius
        width: bar.width * (bar.indeterminate ? Math.min(1, bar.sweep + 0.4) : bar.shownValue) - x
        x: bar.indeterminate ? bar.width * Math.max(0, bar.sweep) : 0
    }
}
