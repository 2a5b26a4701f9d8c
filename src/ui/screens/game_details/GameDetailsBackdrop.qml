pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// What lies behind the card: the fan art, over a field of the system's colour for games that have none.
// It is dark in every palette, because the footer's title is white.
Item {
    id: backdrop

    readonly property color bottomColor: Theme.mix(card.systemColor, "black", 0.75)
    required property GameDetailsCardList card
    // The card's resting layer while it rests, which alone the backdrop is then drawn into.
    property Item intoLayer: null
    readonly property real ringCentreY: height * 0.43
    // The shade at the foot, under the footer's title.
    readonly property var shade: ["transparent", Theme.alpha("black", 0.55), Theme.alpha("black", 0.75)]
    readonly property real shadeHeight: 190 * Theme.u
    readonly property color topColor: Theme.mix(card.systemColor, "black", 0.15)

    // The gradient, its circles, the system's name and, while no fan art covers them, the shade over
    // them, each pixel drawn once. They change only with the system and the palette.
    RestingLayer {
        anchors.fill: parent
        intoLayer: backdrop.intoLayer

        RingField {
            anchors.fill: parent
            bottomColor: backdrop.bottomColor
            centre: Qt.point(width / 2, backdrop.ringCentreY)
            radii: [85 * Theme.u, 150 * Theme.u, 215 * Theme.u, 280 * Theme.u]
            ringColor: Theme.alpha("white", 0.035)
            shade: backdrop.shade
            shadeHeight: fanart.showsPicture ? 0 : backdrop.shadeHeight
            topColor: backdrop.topColor
        }
        Label {
            color: Theme.alpha("white", 0.22)
            font.bold: true
            font.capitalization: Font.AllUppercase
            opacity: backdrop.card.art.wheel ? 0 : 1
            // Scaled, not fitted: each size that a fit tries is a slow font look-up.
            scale: Math.min(1, 280 * Theme.u / Math.max(1, width))
            size: 56
            text: backdrop.card.systemName
            x: (backdrop.width - width) / 2
            y: backdrop.ringCentreY - height / 2
        }
    }
    CrossFadePicture {
        id: fanart

        anchors.fill: parent
        duration: 512
        fillMode: Picture.Cover
        inEasing: Easing.OutExpo
        objectName: "card_fanart"
        outEasing: Easing.InCubic
        source: backdrop.card.art.fanart
        zoom: 1.1
    }
    // Over fan art the shade is blended; until it shows, the ring field draws it.
    Rectangle {
        anchors.bottom: parent.bottom
        height: backdrop.shadeHeight
        visible: fanart.showsPicture
        width: parent.width

        gradient: Gradient {
            GradientStop {
                color: backdrop.shade[0]
                position: 0
            }
            GradientStop {
                color: backdrop.shade[1]
                position: 0.5
            }
            GradientStop {
                color: backdrop.shade[2]
                position: 1
            }
        }
    }
}
