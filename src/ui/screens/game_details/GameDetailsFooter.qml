import QtQuick
import Lanternbay

// The card's bottom band: the rating and the title, over the row of actions (`GameDetailsActions`), which
// lies in the card's resting layer while this changes with every game.
Item {
    id: footer

    required property GameDetailsCardList card
    readonly property real gap: 8 * Theme.u

    height: 108 * Theme.u

    RatingBadge {
        id: badge

        anchors.verticalCenter: titles.verticalCenter
        magnification: 1.3
        rating: footer.card.rating
        visible: footer.card.rating > 0
    }
    Column {
        id: titles

        width: parent.width - x
        x: badge.visible ? badge.width + footer.gap : 0
        y: 29 * Theme.u - height / 2

        MarqueeText {
            color: "white"
            font.bold: true
            isSelected: true
            objectName: "card_title"
            size: 20
            style: Text.Raised
            styleColor: Theme.alpha("black", 0.6)
            text: footer.card.title
            width: parent.width
        }
        Label {
            color: Theme.alpha("white", 0.85)
            text: footer.card.fileName
            visible: text !== ""
            width: parent.width
        }
    }
}
