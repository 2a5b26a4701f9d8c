import QtQuick
import Lanternbay

// One SettingsEntry: its section's heading, its row with the control, and its footnote.
Column {
    id: entry

    required property string badge
    required property string chip
    property bool focused: false
    required property string footnote
    required property bool hasSwitch
    required property string heading
    required property string icon
    required property int index
    required property bool isDisabled
    required property bool isOn
    required property bool opensList
    required property bool removesFolder
    required property string subtitle
    required property string title

    signal switched
    signal tapped

    spacing: 4 * Theme.u

    Item {
        height: 26 * Theme.u
        visible: entry.heading !== ""
        width: entry.width

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            height: 14 * Theme.u
            radius: width / 2
            width: 3 * Theme.u
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.legible(Theme.primary, Theme.surface)
            font.weight: Font.DemiBold
            size: 11
            text: entry.heading
            width: entry.width - x
            x: 10 * Theme.u
        }
    }
    SettingsRow {
        id: row

        accent: entry.removesFolder ? Theme.error : Theme.primary
        color: entry.removesFolder && focused ? Theme.alpha(Theme.error, 0.1) : fill
        enabled: !entry.isDisabled
        focused: entry.focused
        icon: entry.icon
        objectName: "setting_" + entry.index
        subtitle: entry.subtitle
        subtitleColor: entry.removesFolder && focused ? titleColor : Theme.onSurfaceVariant
        title: entry.title
        titleIsPath: entry.removesFolder
        titleLines: 2
        width: entry.width

        onTapped: entry.tapped()

        CustomToggleSwitch {
            objectName: "switch_" + entry.index
            value: entry.isOn
            visible: entry.hasSwitch

            onToggled: entry.switched()
        }
        Rectangle {
            border.color: Theme.alpha(Theme.primary, 0.4)
            color: Theme.alpha(Theme.primary, 0.15)
            height: 24 * Theme.u
            radius: 6 * Theme.u
            visible: entry.chip !== ""
            width: Math.max(44 * Theme.u, value.width + 18 * Theme.u)

            Row {
                id: value

                anchors.centerIn: parent
                spacing: 2 * Theme.u

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.legible(Theme.primary, Theme.surface)
                    size: 9
                    text: entry.chip
                }
                Icon {
                    color: Theme.legible(Theme.primary, Theme.surface)
                    name: "arrow_drop_down"
                    size: 14
                    visible: entry.opensList
                }
            }
        }
        IconTile {
            accent: Theme.legible(row.accent, Theme.surface)
            color: Theme.alpha(row.accent, entry.focused ? 0.25 : 0.14)
            icon: entry.badge
            iconSize: 15
            radius: height / 2
            size: 26
            visible: icon !== ""
        }
    }
    Rectangle {
        color: Theme.alpha(Theme.primary, 0.08)
        height: path.height + 12 * Theme.u
        radius: 6 * Theme.u
        visible: entry.footnote !== ""
        width: entry.width

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.legible(Theme.primary, Theme.surface)
            name: "folder_open"
            size: 13
            x: 14 * Theme.u
        }
        Label {
            id: path

            anchors.verticalCenter: parent.verticalCenter
            font.family: "monospace"
            maximumLineCount: 2
            size: 9
            text: entry.footnote
            width: entry.width - x - 12 * Theme.u
            wrapMode: Text.WrapAnywhere
            x: 40 * Theme.u
        }
    }
}
