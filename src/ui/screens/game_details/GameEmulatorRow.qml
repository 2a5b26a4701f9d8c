import QtQuick
import Lanternbay

// One choice of the emulator that plays a game.
GameSettingRow {
    id: row

    readonly property color badgeColor: "#FFD700"
    readonly property color badgeInk: "#00387D"
    required property bool hasAchievements
    required property bool isActive
    required property bool isDefault
    required property bool isInstalled
    readonly property color missingColor: "#FDAF1E"
    required property string name
    readonly property color readyColor: "#56C288"

    enabled: isInstalled
    iconImage: Theme.image("emulators/retroarch.webp")
    implicitHeight: 32 * Theme.u
    opacity: isInstalled ? 1 : focused ? 0.7 : 0.4
    title: name

    IconTile {
        accent: row.badgeInk
        anchors.verticalCenter: parent.verticalCenter
        border.color: Theme.alpha(accent, 0.2)
        color: row.badgeColor
        icon: "emoji_events"
        iconSize: 10
        radius: 3 * Theme.u
        size: 14
        visible: row.hasAchievements
        width: 16 * Theme.u
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3 * Theme.u
        visible: !row.isDefault

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: row.isInstalled ? row.readyColor : row.missingColor
            name: row.isInstalled ? "check_circle" : "error"
            size: 10
        }
        Label {
            color: row.titleColor
            size: 10
            text: row.isInstalled ? "Ready" : "Not configured"
        }
    }
    Icon {
        color: row.isActive ? Theme.secondary : Theme.outlineVariant
        name: row.isActive ? "check_circle" : "radio_button_unchecked"
    }
}
