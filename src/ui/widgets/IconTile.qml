import QtQuick
import Lanternbay

// An icon on a rounded square or a disc, tinted with the icon's colour.
Rectangle {
    id: tile

    property color accent: Theme.primary
    property string icon
    // Both in design units.
    property real iconSize: size * 0.6
    property real size: 28

    color: Theme.alpha(accent, 0.16)
    height: size * Theme.u
    radius: height * 2 / 7
    width: height

    Icon {
        anchors.centerIn: parent
        color: tile.accent
        name: tile.icon
        size: tile.iconSize
    }
}
