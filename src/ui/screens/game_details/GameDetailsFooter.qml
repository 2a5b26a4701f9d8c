import QtQuick
import Lanternbay

// The card's bottom band: the rating and the title over the row of actions.
Item {
    id: footer

    required property GameDetailsCardList card
    readonly property real gap: 8 * Theme.u
    // The width of one action. Play takes two shares, and the space before it one where the captions can spare it.
    readonly property real share: (width - actions.visibleChildren.length * gap) / (Math.max(actions.visibleChildren.length, 3) + (width < 520 * Theme.u ? 2 : 3))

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
    Row {
        id: actions

        spacing: footer.gap
        y: play.y

        GlassButton {
            hintImage: footer.card.syncIndicator.hasStickHint ? "Xbox_L-click.png" : ""
            icon: footer.card.syncIndicator.icon
            iconColor: footer.card.syncIndicator.color
            isTappable: false
            isTurning: icon === "sync"
            label: visible ? qsTrId(footer.card.syncIndicator.labelKey) : ""
            labelColor: Theme.legible(iconColor, Theme.surface)
            objectName: "card_sync"
            visible: footer.card.syncIndicator.labelKey !== ""
            width: footer.share
        }
        GlassButton {
            readonly property int total: footer.card.achievements.total

            icon: "emoji_events"
            iconColor: total > 0 ? Theme.orange : Theme.onSurface
            isLoading: footer.card.achievements.isLoading
            label: isLoading ? qsTrId("loading") : total > 0 ? footer.card.achievements.awarded + "/" + total : qsTrId("no_achievements")
            objectName: "card_achievements"
            visible: footer.card.achievements.isOffered
            width: footer.share

            onTapped: footer.card.tapAchievements()
        }
        GlassButton {
            hintImage: "Xbox_View_button.png"
            icon: footer.card.hasDescription ? "refresh" : "search"
            isLoading: footer.card.scrape.isRunning
            label: footer.card.hasDescription ? qsTrId("rescrape") : qsTrId("scrape")
            objectName: "card_scrape"
            visible: footer.card.canScrape
            width: footer.share

            onTapped: footer.card.tapScrape()
        }
        GlassButton {
            hintImage: "Xbox_Y_button.png"
            icon: "favorite"
            iconColor: footer.card.isFavorite ? Theme.redAccent : Theme.onSurface
            label: footer.card.isFavorite ? qsTrId("favorite") : qsTrId("add_fav")
            objectName: "card_favorite"
            width: footer.share

            onTapped: footer.card.tapFavorite()
        }
    }
    Rectangle {
        id: play

        readonly property color foreground: Theme.readable(Theme.onPrimary, Theme.play)

        anchors.right: parent.right
        color: playPointer.shade(Theme.play)
        height: 40 * Theme.u
        objectName: "card_play"
        radius: 8 * Theme.u
        width: 2 * footer.share
        y: parent.height - height - 12 * Theme.u

        Shadow {
            color: Theme.alpha(Theme.play, 0.35)
            radius: play.radius
        }
        Row {
            anchors.centerIn: parent
            spacing: footer.gap

            TintedImage {
                anchors.verticalCenter: parent.verticalCenter
                color: play.foreground
                size: 22
                source: Theme.image("gamepad/Xbox_A_button.png")
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter

                Label {
                    color: play.foreground
                    font.letterSpacing: 1.5 * Theme.u
                    font.weight: Font.Black
                    size: 14
                    text: qsTrId("play_button")
                }
                Label {
                    color: play.foreground
                    font.bold: true
                    size: 8
                    text: footer.card.playTime.toUpperCase()
                    visible: footer.card.wasPlayed
                }
            }
        }
        Tappable {
            id: playPointer

            onTapped: footer.card.tapPlay()
        }
    }
}
