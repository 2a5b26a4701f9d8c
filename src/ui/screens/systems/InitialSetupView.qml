pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    readonly property real cardHeight: Math.min(Math.max(folderCard.implicitHeight, showsHelp ? helpCard.implicitHeight : 0), height - Theme.headerHeight - 16)
    readonly property real cardWidth: showsHelp ? (Math.min(720 * growth, width - 16) - 16) / 2 : Math.min(420, width - 16)
    // On a large screen the cards grow with their text.
    readonly property real growth: Math.max(1, Theme.u / 1.5)
    required property InitialSetupWidget page
    readonly property bool showsHelp: Responsive.screenClass > Responsive.HandheldSmall

    Row {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Theme.headerHeight / 2
        spacing: 16

        InitialSetupCard {
            id: folderCard

            height: view.cardHeight
            spacing: 14
            width: view.cardWidth

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.alpha(Theme.primary, 0.14)
                height: 56 * Theme.u
                radius: height / 2
                width: height

                TintedImage {
                    anchors.centerIn: parent
                    color: Theme.primary
                    size: 30
                    source: Theme.image("icons/folder-add-bulk.png")
                }
            }
            CenteredText {
                size: 17
                text: qsTrId("setup_library")
            }
            CenteredText {
                color: Theme.onSurfaceVariant
                size: 11
                text: qsTrId("choose_rom_folder_organize")
            }
            Button {
                height: 64 * view.growth
                icon: "folder_open"
                text: qsTrId(view.page.hasFolder ? "change_folder" : "select_rom_folder_button")
                width: parent.width

                onTapped: view.page.selectFolder()
            }
            Rectangle {
                id: result

                readonly property bool failed: view.page.error !== ""

                color: failed ? Theme.errorContainer : Theme.alpha(Theme.primary, 0.1)
                height: lines.height + 24
                radius: 12
                visible: failed || view.page.hasFolder
                width: parent.width

                TintedImage {
                    id: sign

                    color: result.failed ? Theme.error : Theme.primary
                    size: 16
                    source: Theme.image(result.failed ? "icons/warning-bulk.png" : "icons/check-bulk.png")
                    x: 12
                    y: 11
                }
                Column {
                    id: lines

                    spacing: 4
                    width: result.width - x - 12
                    x: sign.width + 22
                    y: 12

                    Label {
                        color: result.failed ? Theme.onSurface : Theme.primary
                        size: 11
                        text: result.failed ? view.page.error : qsTrId("configuration_complete")
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                    Label {
                        size: 10
                        text: view.page.found
                        visible: !result.failed
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                    Label {
                        color: Theme.onSurfaceVariant
                        size: 9
                        text: view.page.lastScan
                        visible: !result.failed && text !== ""
                        width: parent.width
                    }
                }
            }
        }
        InitialSetupCard {
            id: helpCard

            color: Theme.alpha(Theme.surface, 0.5)
            height: view.cardHeight
            spacing: 20
            visible: view.showsHelp
            width: view.cardWidth

            Row {
                spacing: 12

                TintedImage {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                    size: 22
                    source: Theme.image("icons/lightbulb-bulk.png")
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 15
                    text: qsTrId("how_it_works")
                }
            }
            Repeater {
                model: ["step_1_select_folder", "step_2_auto_detection", "step_3_count_games", "step_4_ready_to_play"]

                Row {
                    id: step

                    required property int index
                    required property string modelData

                    spacing: 12

                    Rectangle {
                        id: number

                        color: Theme.alpha(Theme.primary, 0.14)
                        height: 22 * Theme.u
                        radius: height / 2
                        width: height

                        Label {
                            anchors.centerIn: parent
                            color: Theme.primary
                            size: 11
                            text: step.index + 1
                        }
                    }
                    Column {
                        spacing: 2
                        width: view.cardWidth - 60 - number.width

                        Label {
                            text: qsTrId(step.modelData)
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                        Label {
                            color: Theme.onSurfaceVariant
                            size: 10
                            text: qsTrId(["step_1_desc", "step_2_desc", "step_3_desc", "step_4_desc"][step.index])
                            width: parent.width
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
