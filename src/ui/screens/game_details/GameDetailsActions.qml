import QtQuick
import Lanternbay

// The row of actions along the card's foot, under its title (`GameDetailsFooter`), and Play at its end.
Item {
    id: foot

    required property GameDetailsCardList card
    readonly property real gap: 8 * Theme.u
    // The width of one action. Play takes two shares, and the space before it one where the captions can spare it.
    readonly property real share: (width - actions.visibleChildren.length * gap) / (Math.max(actions.visibleChildren.length, 3) + (width < 520 * Theme.u ? 2 : 3))

    height: 108 * Theme.u

    Row {
        id: actions

        spacing: foot.gap
        y: play.y

        GlassButton {
            hintImage: foot.card.syncIndicator.hasStickHint ? "Xbox_L-click.png" : ""
            icon: foot.card.syncIndicator.icon
            iconColor: foot.card.syncIndicator.color
            isTappable: false
            isTurning: icon === "sync"
            label: visible ? qsTrId(foot.card.syncIndicator.labelKey) : ""
            labelColor: Theme.legible(iconColor, Theme.surface)
            objectName: "card_sync"
            visible: foot.card.syncIndicator.labelKey !== ""
            width: foot.share
        }
        GlassButton {
            readonly property int total: foot.card.achievements.total

            icon: "emoji_events"
            iconColor: total > 0 ? Theme.orange : Theme.onSurface
            isLoading: foot.card.achievements.isLoading
            label: isLoading ? qsTrId("loading") : total > 0 ? foot.card.achievements.awarded + "/" + total : qsTrId("no_achievements")
            objectName: "card_achievements"
            visible: foot.card.achievements.isOffered
            width: foot.share

            onTapped: foot.card.tapAchievements()
        }
        GlassButton {
            hintImage: "Xbox_View_button.png"
            icon: foot.card.hasDescription ? "refresh" : "search"
            isLoading: foot.card.scrape.isRunning
            label: foot.card.hasDescription ? qsTrId("rescrape") : qsTrId("scrape")
            objectName: "card_scrape"
            visible: foot.card.canScrape
            width: foot.share

            onTapped: foot.card.tapScrape()
        }
        GlassButton {
            hintImage: "Xbox_Y_button.png"
            icon: "favorite"
            iconColor: foot.card.isFavorite ? Theme.redAccent : Theme.onSurface
            label: foot.card.isFavorite ? qsTrId("favorite") : qsTrId("add_fav")
            objectName: "card_favorite"
            width: foot.share

            onTapped: foot.card.tapFavorite()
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
        width: 2 * foot.share
        y: parent.height - height - 12 * Theme.u

        Shadow {
            color: Theme.alpha(Theme.play, 0.35)
            radius: play.radius
        }
        Row {
            anchors.centerIn: parent
            spacing: foot.gap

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
                    text: foot.card.playTime.toUpperCase()
                    visible: foot.card.wasPlayed
                }
            }
        }
        Tappable {
            id: playPointer

            onTapped: foot.card.tapPlay()
        }
    }
}
