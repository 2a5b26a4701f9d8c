pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

DetailsPanel {
    id: view

    required property GameDetailsSettingsTab page

    icon: "settings"
    title: qsTrId("game_settings")

    Flickable {
        id: list

        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: rows.height

        ScrollGlide {
            id: scroll

            duration: 200
            easing.type: Easing.OutQuad
            view: list
        }
        Column {
            id: rows

            spacing: 4 * Theme.u
            width: list.width

            GameSettingRow {
                icon: "cloud"
                number: GameDetailsSettingsTab.CloudRow
                subtitle: view.page.cloudSyncEnabled ? qsTrId("cloud_sync_on") : qsTrId("cloud_sync_off")
                selectedNumber: view.page.selectedRow
                title: qsTrId("cloud_sync")
                visible: view.page.hasCloudRow
                width: rows.width

                onReached: centre => scroll.centreOn(centre)
                onTapped: view.page.tapRow(number)

                Spinner {
                    size: 20
                    visible: view.page.isTogglingCloudSync
                }
                CustomToggleSwitch {
                    activeColor: Theme.lightGreen
                    height: 24 * Theme.u
                    isSilent: true
                    objectName: "cloud_switch"
                    value: view.page.cloudSyncEnabled
                    visible: !view.page.isTogglingCloudSync

                    onToggled: view.page.toggleCloudSync()
                }
            }
            GameSettingRow {
                icon: "timer_off"
                number: GameDetailsSettingsTab.PlayTimeRow
                subtitle: view.page.card.playTime
                selectedNumber: view.page.selectedRow
                title: qsTrId("play_time")
                width: rows.width

                onReached: centre => scroll.centreOn(centre)
                onTapped: view.page.tapRow(number)

                DangerTag {
                    enabled: view.page.card.wasPlayed
                    text: qsTrId("reset")

                    Tappable {
                        onTapped: view.page.resetPlayTime()
                    }
                }
            }
            GameSettingRow {
                icon: "delete"
                number: GameDetailsSettingsTab.DeleteRow
                subtitle: qsTrId("delete_game_subtitle")
                selectedNumber: view.page.selectedRow
                title: qsTrId("delete_game")
                width: rows.width

                onReached: centre => scroll.centreOn(centre)
                onTapped: view.page.tapRow(number)

                Spinner {
                    color: Theme.error
                    size: 20
                    visible: view.page.isDeleting
                }
                DangerTag {
                    text: qsTrId("delete")
                    visible: !view.page.isDeleting
                }
            }
            Row {
                bottomPadding: 2 * Theme.u
                leftPadding: 4 * Theme.u
                spacing: 6 * Theme.u
                topPadding: 8 * Theme.u
                visible: emulators.count > 0

                Icon {
                    color: sectionTitle.color
                    name: "sports_esports"
                    size: 14
                }
                Label {
                    id: sectionTitle

                    color: Theme.alpha(Theme.onSurface, 0.6)
                    font.weight: Font.DemiBold
                    size: 11
                    text: qsTrId("emulator")
                }
            }
            Repeater {
                id: emulators

                model: view.page.emulatorOptions

                GameEmulatorRow {
                    required property int index

                    number: GameDetailsSettingsTab.SystemDefaultRow + index
                    selectedNumber: view.page.selectedRow
                    width: rows.width

                    onReached: centre => scroll.centreOn(centre)
                    onTapped: view.page.tapRow(number)
                }
            }
        }
    }
}
