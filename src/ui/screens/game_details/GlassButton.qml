import QtQuick
import Lanternbay

// One box of the footer's action row: an icon and a pad hint over a caption.
Rectangle {
    id: button

    // A file of assets/images/gamepad, or empty.
    property string hintImage
    property string icon
    property color iconColor: Theme.onSurface
    property bool isLoading: false
    property bool isTappable: true
    property bool isTurning: false
    property string label
    property color labelColor: Theme.onSurface

    signal tapped

    color: Theme.mix(Theme.surface, Theme.onSurface, pointer.emphasis)
    height: 40 * Theme.u
    radius: 8 * Theme.u

    Shadow {
        blur: 4 * Theme.u
        radius: button.radius
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4 * Theme.u
        y: 6 * Theme.u

        Spinner {
            color: Theme.onSurface
            size: 16
            thickness: 2.5
            visible: button.isLoading
        }
        Icon {
            id: glyph

            property real turn

            color: button.iconColor
            name: button.icon
            rotation: button.isTurning ? turn : 0
            visible: !button.isLoading

            NumberAnimation on turn  {
                duration: 1000
                from: 0
                loops: Animation.Infinite
                running: button.isTurning && glyph.visible && Scene.windowShown
                to: 360
            }
        }
        TintedImage {
            size: 16
            source: button.hintImage ? Theme.image("gamepad/" + button.hintImage) : ""
            visible: button.hintImage !== "" && !button.isLoading
        }
    }
    Label {
        color: button.labelColor
        font.bold: true
        font.capitalization: Font.AllUppercase
        font.letterSpacing: 0.5 * Theme.u
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
        minimumPixelSize: 7 * Theme.u
        size: 8
        text: button.label
        width: parent.width - 2 * x
        x: 3 * Theme.u
        y: 25 * Theme.u
    }
    Tappable {
        id: pointer

        enabled: button.isTappable

        onTapped: button.tapped()
    }
}
