import QtQuick
import Lanternbay

// A rounded Rectangle with a border one unit wide. Where it rests on the window's pixels (`pixelSides`), it is
// drawn with the Rectangle's own pixels in flat rows and copied corners, which a software renderer fills on
// its quick path, and the Rectangle is hidden.
Item {
    id: box

    property color borderColor: "transparent"
    property color color: "white"
    property bool pixelSides: false
    property real radius: 0

    Rectangle {
        id: shape

        anchors.fill: parent
        border.color: box.borderColor
        color: box.color
        radius: box.radius
        visible: !sides.drawn
    }
    RectangleSides {
        id: sides

        anchors.fill: parent
        borderColor: box.borderColor
        color: box.color
        radius: box.radius
        shape: shape
        wanted: box.pixelSides
    }
}
