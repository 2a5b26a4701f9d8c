pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Fills a card with the first that can be shown: its own logo, the shipped one, its name.
Item {
    id: logo

    // Shrinks to the foot of the card, below the music card's record.
    property bool atFoot: false
    required property var card
    readonly property bool showsName: own.failed && shipped.failed
    // The card's shorter side, in design units.
    readonly property real side: Math.min(width, height) / Theme.u

    scale: atFoot ? (showsName ? 0.55 : 0.2) : 1
    visible: !card.hideLogo

    transform: Translate {
        y: logo.atFoot ? logo.height * 0.39 : 0
    }

    Picture {
        id: own

        anchors.fill: parent
        anchors.margins: logo.side * 0.1 * Theme.u
        objectName: "cardLogo_" + logo.card.folderName
        source: logo.card.logo
        version: logo.card.imageVersion
    }
    Picture {
        id: shipped

        anchors.fill: own
        source: logo.card.shippedLogo
        visible: own.failed
    }
    // Only a recent game's card can show it. A hidden text would still load its font, at a size of its own.
    Repeater {
        model: logo.card.isRecentGame ? 1 : 0

        CenteredText {
            anchors.centerIn: parent
            color: "white"
            font.weight: Font.Black
            maximumLineCount: 4
            size: logo.side * 0.085
            style: Text.Raised
            styleColor: Theme.alpha("black", 0.5)
            text: visible ? logo.card.label : ""
            visible: logo.showsName
            width: logo.width * 0.84
        }
    }
    SystemLogoFallback {
        id: name

        anchors.centerIn: parent
        height: logo.height * (lines > 1 ? 0.34 : 0.24)
        lines: logo.card.label.length > 9 && logo.card.label.includes(" ") ? 3 : 1
        shortName: logo.card.label
        size: logo.side * 0.2
        visible: logo.showsName && !logo.card.isRecentGame
        width: logo.width * 0.9

        Icon {
            anchors.bottom: parent.top
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.alpha("white", 0.85)
            name: logo.card.icon
            size: 8 + logo.side * 0.1
            visible: !logo.atFoot
        }
        CenteredText {
            anchors.top: parent.bottom
            color: Theme.alpha("white", 0.85)
            font.letterSpacing: logo.width * 0.005
            maximumLineCount: 2
            size: Math.max(8 / Theme.u, 5 + logo.side * 0.022)
            text: logo.card.caption
            visible: !logo.atFoot
        }
    }
}
