import QtQuick
import Lanternbay

// One storage plan. Only its button takes taps.
Item {
    id: card

    required property bool current
    required property bool ending
    required property int index
    required property string monthlyPrice
    required property string name
    required property PlanChooser page
    readonly property bool selected: index === page.selectedIndex
    required property string storage
    required property string term
    required property bool upgrade
    required property string yearlyPrice

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4 * Theme.u
        border.color: card.selected ? Theme.alpha(Theme.secondary, 0.8) : Theme.alpha(Theme.primary, card.current ? 0.5 : 0.15)
        border.width: (card.selected ? 4 : card.current ? 2.5 : 1.5) * Theme.u
        color: card.selected ? Theme.alpha(Theme.secondary, 0.08) : card.current ? Theme.alpha(Theme.primary, 0.08) : Theme.card
        radius: 12 * Theme.u
    }
    Badge {
        anchors.right: parent.right
        anchors.rightMargin: 14 * Theme.u
        color: Theme.primary
        text: qsTrId("current_badge")
        textColor: Theme.readable(Theme.onPrimary, Theme.primary)
        visible: card.current
    }
    Column {
        width: parent.width - 2 * x
        x: 16 * Theme.u
        y: 22 * Theme.u

        Row {
            spacing: 6 * Theme.u
            width: parent.width

            IconTile {
                icon: "storage"
                size: 24
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.bold: true
                size: 14
                text: card.name
                width: parent.width - x
            }
        }
        Label {
            bottomPadding: 6 * Theme.u
            color: Theme.legible(Theme.primary, Theme.surface)
            font.bold: true
            size: 13
            text: card.storage
            topPadding: 8 * Theme.u
        }
        Label {
            font.bold: true
            size: 22
            text: card.monthlyPrice
        }
        Label {
            color: Theme.onSurfaceVariant
            size: 9
            text: qsTrId("monthly")
        }
        Label {
            size: 10
            text: card.yearlyPrice
            topPadding: 3 * Theme.u
        }
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14 * Theme.u
        spacing: 4 * Theme.u
        width: parent.width - 2 * x
        x: 13 * Theme.u

        CenteredText {
            color: Theme.legible(Theme.error, Theme.surface)
            font.bold: true
            size: 10
            text: qsTrId("subscription_ending")
            visible: card.ending
        }
        CenteredText {
            color: Theme.onSurfaceVariant
            size: 9
            text: card.term
            visible: card.current
        }
        GamepadControl {
            backgroundColor: card.current ? Theme.surface : Theme.primary
            border.color: Theme.error
            border.width: card.current ? Theme.u : 0
            button: "A"
            foregroundColor: card.current ? Theme.legible(Theme.error, Theme.surface) : Theme.readable(Theme.onPrimary, Theme.primary)
            label: qsTrId(card.current ? "end_subscription" : card.upgrade ? "upgrade" : "downgrade")
            objectName: "choosePlan" + card.index
            scale: Math.min(1, parent.width / width)
            transformOrigin: Item.BottomLeft
            visible: !card.ending
            width: Math.max(parent.width, implicitWidth)

            onTapped: card.page.choose(card.index)
        }
    }
}
