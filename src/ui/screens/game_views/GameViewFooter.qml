import QtQuick
import Lanternbay

// Names the selected game under the grid and the carousel, with its score and the Play button.
CoreFooter {
    id: footer

    property string name
    // From 0 to 20; 0 for none.
    property real rating: 0
    property string romName
    property bool showRomName: false
    // Suits the bare page. Over artwork, pass white.
    property color textColor: Theme.dark ? "white" : Theme.onSurface

    signal play

    controls: Rectangle {
        color: pointer.shade(Theme.play)
        height: 32 * Theme.u
        objectName: "footerPlay"
        radius: 8 * Theme.u
        width: caption.x + caption.width + 12 * Theme.u

        Shadow {
            blur: 4 * Theme.u
            radius: 8 * Theme.u
        }
        TintedImage {
            anchors.verticalCenter: parent.verticalCenter
            color: caption.color
            size: 20
            source: Theme.image("gamepad/Xbox_A_button.png")
            x: 8 * Theme.u
        }
        Label {
            id: caption

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.readable(Theme.onPrimary, Theme.play)
            font.letterSpacing: 1.5 * Theme.u
            font.weight: Font.Black
            size: 13
            text: qsTrId("play_button")
            x: 34 * Theme.u
        }
        Tappable {
            id: pointer

            onTapped: {
                Sfx.enter();
                footer.play();
            }
        }
    }

    RatingBadge {
        id: badge

        anchors.verticalCenter: parent.verticalCenter
        rating: footer.rating
        visible: footer.rating > 0
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: footer.contentWidth - x
        x: footer.rating > 0 ? badge.width + 8 * Theme.u : 0

        MarqueeText {
            color: footer.textColor
            font.bold: true
            isSelected: true
            size: 15
            style: Text.Raised
            styleColor: Theme.alpha("black", footer.textColor.hslLightness > 0.5 ? 0.6 : 0)
            text: footer.name
            width: parent.width
        }
        Label {
            color: Theme.alpha(footer.textColor, 0.72)
            size: 11
            text: footer.romName
            visible: footer.showRomName
            width: parent.width
        }
    }
}
