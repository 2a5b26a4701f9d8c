pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// A small square of a system's picture, or a sign that there is none or that it cannot be read.
Rectangle {
    id: preview

    property bool animated: false
    readonly property color backing: "#1c1c22"
    property string path
    readonly property bool plays: picture.ready && animated

    color: backing
    height: 36 * Theme.u
    radius: 4 * Theme.u
    width: height

    Icon {
        anchors.centerIn: parent
        color: Theme.grey
        name: preview.path ? "broken_image" : "image"
        size: 18
        visible: picture.failed
    }
    Picture {
        id: picture

        anchors.fill: parent
        fillMode: Picture.Cover
        radius: preview.radius
        source: preview.path
        visible: !preview.plays
    }
    Repeater {
        model: preview.plays ? 1 : 0

        ShaderGifWidget {
            height: preview.height
            path: preview.path
            radius: preview.radius
            width: preview.width
        }
    }
}
