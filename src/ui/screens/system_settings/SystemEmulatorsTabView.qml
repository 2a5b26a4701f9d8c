pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    readonly property bool failed: page.errorMessage !== ""
    required property SystemEmulatorsTab page

    CenteredList {
        id: list

        anchors.fill: parent
        model: view.page.rows
        selectedIndex: view.page.selectedIndex
        spacing: 4 * Theme.u

        delegate: SystemEmulatorRow {
            focused: index === list.selectedIndex
            tab: view.page
            width: list.width
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 10 * Theme.u
        visible: list.count === 0
        width: view.width * 0.7

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: view.failed ? Theme.error : Theme.onSurfaceVariant
            name: view.failed ? "error" : "videogame_asset_off"
            size: 40
        }
        CenteredText {
            maximumLineCount: 6
            text: view.page.errorMessage || qsTrId("no_emulators_available")
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            focused: true
            icon: "refresh"
            text: qsTrId("retry")
            visible: view.failed

            onTapped: view.page.load()
        }
    }
}
