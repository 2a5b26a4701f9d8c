import QtQuick
import Lanternbay

Item {
    id: view

    required property NoGamesPanel page

    Panel {
        anchors.centerIn: parent
        height: body.height + 48 * Theme.u
        radius: 16 * Theme.u
        width: Math.min(440 * Theme.u, view.width - 32 * Theme.u)

        Column {
            id: body

            anchors.centerIn: parent
            spacing: 16 * Theme.u
            width: parent.width - 48 * Theme.u

            ListMessage {
                hint: qsTrId("check_rom_files")
                icon: "videogame_asset_off"
                title: view.page.title
                width: body.width
            }
            SettingsRow {
                color: Theme.surfaceContainerHigh
                icon: "folder_open"
                subtitle: qsTrId("recursive_scan_subtitle")
                title: qsTrId("recursive_scan")
                width: body.width

                CustomToggleSwitch {
                    isDisabled: view.page.scanning
                    objectName: "recursiveScanSwitch"
                    value: view.page.recursiveScan

                    onToggled: value => view.page.setRecursiveScan(value)
                }
            }
            Column {
                spacing: 6 * Theme.u
                visible: view.page.scanning
                width: body.width

                Row {
                    Label {
                        size: 10
                        text: view.page.scanStatus
                        width: body.width - percent.width
                    }
                    Label {
                        id: percent

                        color: Theme.primary
                        font.bold: true
                        leftPadding: 8 * Theme.u
                        size: 10
                        text: Theme.percent(view.page.scanProgress)
                    }
                }
                ProgressBar {
                    value: view.page.scanProgress
                    width: body.width
                }
                Label {
                    color: Theme.alpha(Theme.onSurface, 0.7)
                    size: 9
                    text: view.page.scanStep
                    width: body.width
                }
            }
            GamepadControl {
                anchors.horizontalCenter: parent.horizontalCenter
                button: "B"
                label: qsTrId("back")
                objectName: "backButton"

                onTapped: {
                    Sfx.back();
                    view.page.goBack();
                }
            }
        }
    }
}
