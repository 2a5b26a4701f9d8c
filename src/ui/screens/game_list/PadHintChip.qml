import QtQuick
import Lanternbay

// A pad button's picture beside an icon for what it does.
Rectangle {
    id: chip

    property color accent: Theme.tertiary
    property color foreground: Theme.onPrimary
    property string icon
    // A path below "assets/images".
    required property string image
    readonly property color ink: Theme.readable(foreground, accent)

    signal tapped

    color: pointer.shade(accent)
    height: 24 * Theme.u
    radius: 7 * Theme.u
    width: 47 * Theme.u

    Row {
        anchors.centerIn: parent
        spacing: 4 * Theme.u

        TintedImage {
            color: chip.ink
            size: 14
            source: Theme.image(chip.image)
        }
        Icon {
            color: chip.ink
            name: chip.icon
            size: 14
        }
    }
    Tappable {
        id: pointer

        onTapped: chip.tapped()
    }
}
