import QtQuick
import Lanternbay

// A square picture from the achievements service, with a glyph in its place until it has arrived.
Rectangle {
    id: frame

    property string icon: "emoji_events"
    property url source

    color: Theme.alpha(Theme.onSurface, picture.ready ? 0 : 0.08)
    height: width
    radius: width / 7

    Icon {
        anchors.centerIn: parent
        color: Theme.alpha(Theme.onSurface, 0.35)
        name: frame.icon
        size: frame.width / Theme.u / 2
        visible: !picture.ready
    }
    Picture {
        id: picture

        anchors.fill: parent
        fillMode: Picture.Cover
        radius: frame.radius
        source: frame.source
    }
}
