import QtQuick
import Lanternbay

// A bar that fills up, or sweeps for a wait of unknown length.
Rectangle {
    id: bar

    property color fillColor: Theme.primary
    property bool indeterminate: false
    // From 0 to 1.
    property real value: 0
    readonly property real shownValue: Math.max(0, Math.min(1, value || 0))
    property real sweep
    readonly property bool glides: !indeterminate && width * shownValue >= height

    color: Theme.alpha(Theme.onSurface, 0.15)
    implicitHeight: 6 * Theme.u
    implicitWidth: 120 * Theme.u
    radius: height / 2

    NumberAnimation on sweep  {
        duration: 1200
        easing.type: Easing.InOutQuad
        from: -0.4
        loops: Animation.Infinite
        running: bar.indeterminate && bar.visible
        to: 1
    }

    // A fill narrower than the bar is high has a narrower rounding, and shows at once.
    Rectangle {
        color: bar.fillColor
        height: bar.height
        radius: bar.radius
        visible: bar.indeterminate || !bar.glides
        width: bar.width * (bar.indeterminate ? Math.min(1, bar.sweep + 0.4) : bar.shownValue) - x
        x: bar.indeterminate ? bar.width * Math.max(0, bar.sweep) : 0
    }

    // Any other fill glides to each new value over 150 ms on the thread that draws, so that the UI thread
    // takes no part in those frames. Its rounded left end stays; the rest is a long rounded bar whose right
    // end glides, seen only right of that end. The clips leave a pixel round the bar for the smoothed edges.
    Item {
        clip: true
        height: bar.height + 2
        visible: bar.glides
        width: bar.radius + 1
        x: -1
        y: -1

        Rectangle {
            color: bar.fillColor
            height: bar.height
            radius: bar.radius
            width: bar.height
            x: 1
            y: 1
        }
    }
    Item {
        clip: true
        height: bar.height + 2
        visible: bar.glides
        width: bar.width + 1 - x
        x: bar.radius
        y: -1

        GlidingItem {
            duration: 150
            fraction: bar.shownValue
            gliding: bar.visible
            span: bar.width
            x: -bar.radius
            y: 1

            Rectangle {
                color: bar.fillColor
                height: bar.height
                radius: bar.radius
                width: bar.width + bar.height
                x: -width
            }
        }
    }
}
