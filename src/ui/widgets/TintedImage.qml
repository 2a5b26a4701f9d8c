pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// A square glyph picture, such as a pad button, in one colour.
Picture {
    id: image

    property color color: Theme.onSurface
    // In design units.
    property real size: 18
    // The icon shown when the picture cannot be loaded.
    property string standIn

    fadeDuration: 0
    height: size * Theme.u
    tint: color
    urgent: true
    width: height

    Repeater {
        model: image.failed && image.standIn !== "" ? 1 : 0

        Icon {
            color: image.color
            name: image.standIn
            size: image.size
        }
    }
}
