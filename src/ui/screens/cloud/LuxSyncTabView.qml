import QtQuick
import Lanternbay

Item {
    id: view

    required property LuxSyncTab page

    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: Theme.headerHeight / 2
        visible: view.page.content === null

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.bold: true
            size: 26
            text: "Sync"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 32 * Theme.u
            color: Theme.onSurfaceVariant
            text: "Select a sync provider"
        }
        Row {
            bottomPadding: 40 * Theme.u
            spacing: 14 * Theme.u

            ProviderCard {
                available: true
                icon: "cloud_sync"
                index: 0
                page: view.page
                subtitle: "Cloud save backup"
                title: "LuxSync"
            }
            ProviderCard {
                icon: "storage"
                index: 1
                page: view.page
                subtitle: "ROM manager"
                title: "romm.app"
            }
            ProviderCard {
                icon: "add_to_drive"
                index: 2
                page: view.page
                subtitle: "Google storage"
                title: "Google Drive"
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: 0.8
            spacing: 4 * Theme.u

            TintedImage {
                source: Theme.image("gamepad/Xbox_D-pad_L.png")
            }
            TintedImage {
                source: Theme.image("gamepad/Xbox_D-pad_R.png")
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                rightPadding: 14 * Theme.u
                size: 10
                text: "Navigate"
            }
            TintedImage {
                source: Theme.image("gamepad/Xbox_A_button.png")
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                size: 10
                text: "Select"
            }
        }
    }
    ScreenView {
        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        screen: view.page.content
    }
}
