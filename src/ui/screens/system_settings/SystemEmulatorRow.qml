import QtQuick
import Lanternbay

// RetroArch or a standalone emulator: where it is, and the button that chooses it.
SystemSettingsRow {
    id: row

    required property string coreName
    readonly property color darkInk: "#202024"
    required property bool hasAchievements
    required property int index
    required property bool isDefault
    required property bool isRetroArch
    required property string name
    required property string path
    required property SystemEmulatorsTab tab
    readonly property bool isConfigured: path !== ""

    height: 50 * Theme.u
    textOpacity: isConfigured ? 1 : 0.5
    title: name

    details: [
        Icon {
            color: Theme.amber
            name: "emoji_events"
            size: 12
            visible: row.hasAchievements && !row.isRetroArch
        },
        Icon {
            color: row.isConfigured ? Theme.green : Theme.orange
            name: row.isConfigured ? "check_circle" : "warning"
            size: 12
        },
        Label {
            id: status

            rightPadding: 4 * Theme.u
            size: 9
            text: qsTrId(row.isConfigured ? "configured" : "not_configured")
        },
        Label {
            color: Theme.alpha(Theme.onSurface, 0.7)
            elide: Text.ElideMiddle
            font.family: "monospace"
            height: status.height
            size: 8
            text: row.path
            verticalAlignment: Text.AlignVCenter
            width: row.textWidth - x
        }
    ]
    leading: Item {
        height: 24 * Theme.u
        width: height

        TintedImage {
            id: logo

            color: row.titleColor
            size: 24
            source: row.isRetroArch ? Theme.image("emulators/retroarch.webp") : ""
        }
        Icon {
            color: row.titleColor
            name: "sports_esports"
            size: 24
            visible: logo.failed
        }
    }

    Component.onCompleted: {
        if (isRetroArch)
            tab.setCoreButton(choice);
    }
    onTapped: {
        Sfx.nav();
        tab.select(index);
    }

    Rectangle {
        id: choice

        readonly property color ink: row.isDefault ? "white" : row.darkInk

        anchors.verticalCenter: parent.verticalCenter
        border.color: Theme.alpha(ink, 0.25)
        color: row.isDefault ? Theme.darkGreen : "white"
        height: 26 * Theme.u
        objectName: "choose_" + row.name
        opacity: row.textOpacity
        radius: 7 * Theme.u
        width: Math.max(96 * Theme.u, face.width + 18 * Theme.u)

        Row {
            id: face

            anchors.centerIn: parent
            spacing: 4 * Theme.u

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: row.isRetroArch ? Theme.amber : choice.ink
                name: row.isRetroArch ? "emoji_events" : "check_circle"
                size: 14
                visible: row.isRetroArch ? row.hasAchievements : row.isDefault
            }
            TintedImage {
                anchors.verticalCenter: parent.verticalCenter
                color: choice.ink
                size: 16
                source: Theme.image("gamepad/Xbox_A_button.png")
                visible: !row.isRetroArch && !row.isDefault
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                color: choice.ink
                font.weight: Font.DemiBold
                size: 11
                text: row.isRetroArch ? row.coreName || qsTrId("select_core") : qsTrId(row.isDefault ? "selected" : "select")
                width: Math.min(Math.ceil(implicitWidth), 170 * Theme.u)
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: choice.ink
                name: "arrow_drop_down"
                visible: row.isRetroArch
            }
        }
        Tappable {
            enabled: row.isConfigured && (row.isRetroArch || !row.isDefault)

            onTapped: {
                if (row.isRetroArch)
                    Sfx.nav();
                else
                    Sfx.enter();
                row.tab.activate(row.index);
            }
        }
    }
    TooltipButton {
        icon: "folder_open"
        objectName: "locate_" + row.name
        tooltip: qsTrId(row.isRetroArch ? "select_retroarch_exe" : "select_executable_path")

        onTapped: {
            Sfx.nav();
            row.tab.pickExecutable(row.index);
        }
    }
}
