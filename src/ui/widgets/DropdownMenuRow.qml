pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// One row of a drop-down menu, under its group's heading when it is the first.
Column {
    id: row

    required property int choice
    required property var choices
    required property bool current
    required property int fallbackChoice
    required property bool hasAchievements
    required property string heading
    required property string icon
    required property int index
    required property string label
    required property DropdownMenu menu
    readonly property bool focused: menu.cursor === index
    readonly property color foreground: current ? Theme.legible(Theme.secondary, Theme.surface) : Theme.onSurface
    readonly property bool hasChoices: choices.length > 0

    Item {
        height: 5 * Theme.u
        visible: row.heading !== "" && row.index > 0
        width: row.width

        Rectangle {
            anchors.centerIn: parent
            color: Theme.divider
            height: 1
            width: parent.width
        }
    }
    Label {
        color: Theme.alpha(Theme.onSurface, 0.65)
        font.letterSpacing: Theme.u
        height: 16 * Theme.u
        leftPadding: 8 * Theme.u
        size: 8
        text: row.heading
        verticalAlignment: Text.AlignVCenter
        visible: text !== ""
        width: row.width
    }
    Rectangle {
        border.color: Theme.alpha(Theme.primary, row.focused ? 0.8 : 0)
        color: Theme.alpha(Theme.primary, row.focused ? 0.18 : 0)
        height: (row.hasChoices ? 28 : 24) * Theme.u
        radius: 7 * Theme.u
        width: row.width

        Tappable {
            onHovered: {
                if (!row.hasChoices)
                    row.menu.moveCursorTo(row.index);
            }
            onTapped: row.hasChoices ? row.menu.moveCursorTo(row.index) : row.menu.select(row.index)
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: row.hasAchievements ? Theme.amber : row.foreground
            name: row.hasAchievements ? "emoji_events" : row.icon
            size: 14
            x: 7 * Theme.u
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            color: row.foreground
            font.bold: row.current
            size: 11
            text: row.label
            width: row.width - x - (row.current ? 22 : 4) * Theme.u
            x: chips.x
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: row.foreground
            name: "check"
            size: 14
            visible: row.current
            x: row.width - width - 6 * Theme.u
        }
        Row {
            id: chips

            anchors.verticalCenter: parent.verticalCenter
            spacing: 3 * Theme.u
            x: 28 * Theme.u

            Repeater {
                model: row.choices.length

                Rectangle {
                    id: chip

                    required property int index
                    readonly property bool highlighted: index === (row.choice < 0 && row.focused ? row.fallbackChoice : row.choice)

                    color: highlighted ? Theme.secondary : Theme.alpha(Theme.onSurface, 0.08)
                    height: 20 * Theme.u
                    radius: 5 * Theme.u
                    width: (row.width - chips.x - Theme.u) / row.choices.length - chips.spacing

                    Label {
                        anchors.fill: parent
                        color: chip.highlighted ? Theme.readable(Theme.onSecondary, Theme.secondary) : Theme.onSurface
                        fontSizeMode: Text.HorizontalFit
                        horizontalAlignment: Text.AlignHCenter
                        minimumPixelSize: 7 * Theme.u
                        size: 10
                        text: row.choices[chip.index]
                        verticalAlignment: Text.AlignVCenter
                    }
                    Tappable {
                        onTapped: row.menu.choose(row.index, chip.index)
                    }
                }
            }
        }
    }
}
