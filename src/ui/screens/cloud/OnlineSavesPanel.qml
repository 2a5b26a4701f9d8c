pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The saves that the account holds in the cloud.
FramedBox {
    id: panel

    required property LuxSyncContent page

    padding: 6
    spacing: 2

    Row {
        id: header

        leftPadding: 10 * Theme.u
        spacing: 8 * Theme.u

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "cloud"
            size: 18
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.bold: true
            size: 13
            text: qsTrId("online_saves")
            width: panel.contentWidth - 84 * Theme.u
        }
        HintedIconButton {
            busy: panel.page.refreshing
            hint: qsTrId(busy ? "refreshing" : panel.page.justRefreshed ? "refreshed" : "refresh")
            icon: panel.page.justRefreshed ? "check_circle" : "refresh"
            objectName: "refreshSaves"

            onTapped: panel.page.refresh()
        }
    }
    Item {
        height: panel.height - header.height - 14 * Theme.u
        width: parent.width

        Spinner {
            anchors.centerIn: parent
            visible: panel.page.loadingSaves
        }
        EmptyState {
            anchors.centerIn: parent
            icon: "cloud_off"
            text: qsTrId("no_online_saves_found")
            visible: !panel.page.loadingSaves && list.count === 0
        }
        CenteredList {
            id: list

            property real highlightIndex: selectedIndex

            anchors.fill: parent
            anchors.margins: 4 * Theme.u
            model: panel.page.saves
            scrollDuration: panel.page.repeating ? 180 : 360
            scrollEasing: Easing.OutQuart
            selectedIndex: panel.page.selectedIndex
            spacing: 4 * Theme.u
            visible: !panel.page.loadingSaves && count > 0

            delegate: OnlineSaveRow {
                page: panel.page
                width: list.width
            }
            Behavior on highlightIndex  {
                enabled: list.visible

                NumberAnimation {
                    duration: panel.page.repeating ? 120 : 250
                    easing.type: Easing.OutQuart
                }
            }

            Rectangle {
                color: Theme.secondary
                height: 40 * Theme.u
                parent: list.contentItem
                radius: 12 * Theme.u
                width: list.width
                y: list.originY + list.highlightIndex * (height + list.spacing)
            }
        }
    }
}
