import QtQuick
import Lanternbay

// Headphones that swell and fade, to mark the track that is playing.
Icon {
    id: mark

    color: "white"
    name: "headphones"
    objectName: "playingMark"
    opacity: scale
    size: 14

    SequentialAnimation on scale  {
        loops: Animation.Infinite
        running: mark.visible && Scene.windowShown

        NumberAnimation {
            duration: 1000
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
            easing.type: Easing.BezierSpline
            from: 0.6
            to: 1
        }
        NumberAnimation {
            duration: 1000
            easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
            easing.type: Easing.BezierSpline
            to: 0.6
        }
    }
}
