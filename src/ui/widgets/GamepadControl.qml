import QtQuick
import Lanternbay

// A chip that shows a pad button and what it does.
Rectangle {
    id: chip

    property color backgroundColor: Theme.primary
    // "A", "B", "X", "Y", "Menu" or "View". Other pictures go in imagePath.
    property string button
    property color foregroundColor: Theme.readable(Theme.onPrimary, backgroundColor)
    property url imagePath: button ? Theme.image("gamepad/Xbox_" + button + "_button.png") : ""
    property string label
    // The icon shown when the picture cannot be loaded.
    property alias standIn: glyph.standIn

    signal tapped

    color: pointer.shade(backgroundColor)
    implicitHeight: 26 * Theme.u
    implicitWidth: Math.ceil(text.implicitWidth) + glyph.width + (label ? 18 : 10) * Theme.u
    opacity: enabled ? 1 : 0.45
    radius: 7 * Theme.u

    Shadow {
        blur: 3 * Theme.u
        color: Theme.alpha("black", 0.2)
        offsetY: Theme.u
        radius: chip.radius
    }
    TintedImage {
        id: glyph

        anchors.verticalCenter: parent.verticalCenter
        color: chip.foregroundColor
        source: chip.imagePath
        x: 5 * Theme.u + Math.max(0, chip.width - chip.implicitWidth) / 2
    }
    Label {
        id: text

        anchors.left: glyph.right
        anchors.leftMargin: 4 * Theme.u
        anchors.right: parent.right
        anchors.rightMargin: 4 * Theme.u
        anchors.verticalCenter: parent.verticalCenter
        color: chip.foregroundColor
        font.weight: Font.DemiBold
        text: chip.label
    }
    Tappable {
        id: pointer

        onTapped: chip.tapped()
    }
}
