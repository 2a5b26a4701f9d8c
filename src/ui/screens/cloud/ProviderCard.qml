import QtQuick
import Lanternbay

// One place that saves can be synced with. The selected card rises and grows.
Rectangle {
    id: card

    property bool available: false
    readonly property color foreground: lit ? Theme.legible(Theme.secondary, Theme.page) : Theme.onSurface
    required property string icon
    required property int index
    property real lift: selected ? 1 : 0
    readonly property bool lit: available && selected
    required property LuxSyncTab page
    readonly property bool selected: page.selectedIndex === index
    required property string subtitle
    required property string title

    border.color: lit ? Theme.alpha(Theme.secondary, 0.9) : Theme.alpha(Theme.onSurface, selected ? 0.5 : 0.2)
    border.width: (selected ? 1.5 : 1) * Theme.u
    color: lit ? Theme.mix(Theme.page, Theme.secondary, 0.15) : Theme.mix(Theme.page, Theme.onSurface, selected ? 0.09 : 0.04)
    height: 145 * Theme.u
    radius: 16 * Theme.u
    scale: selected ? 1.06 : 1
    width: 120 * Theme.u

    Behavior on lift  {
        NumberAnimation {
            duration: 280
            easing.type: Easing.OutCubic
        }
    }
    Behavior on scale  {
        NumberAnimation {
            duration: 280
            easing.type: Easing.OutBack
        }
    }
    transform: Translate {
        y: -10 * Theme.u * card.lift
    }

    Shadow {
        blur: (8 + 16 * card.lift) * Theme.u
        color: Theme.alpha("black", 0.1 + 0.12 * card.lift)
        offsetY: (4 + 4 * card.lift) * Theme.u
        radius: card.radius
    }
    Column {
        anchors.centerIn: parent
        opacity: card.available ? 1 : 0.8
        spacing: 6 * Theme.u

        IconTile {
            accent: card.foreground
            anchors.horizontalCenter: parent.horizontalCenter
            icon: card.icon
            size: 38
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            color: card.foreground
            font.bold: true
            size: 13
            text: card.title
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.onSurfaceVariant
            size: 9
            text: card.subtitle
        }
        Badge {
            anchors.horizontalCenter: parent.horizontalCenter
            color: card.available ? Theme.alpha(Theme.secondary, 0.05 + 0.15 * card.lift) : Theme.alpha(Theme.onSurface, 0.1)
            opacity: card.available ? card.lift : 1
            text: card.available ? "Select" : "In Progress"
            textColor: card.foreground
        }
    }
    Tappable {
        onTapped: card.page.choose(card.index)
    }
}
