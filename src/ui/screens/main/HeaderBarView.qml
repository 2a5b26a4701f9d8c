import QtQuick
import Lanternbay

Item {
    id: view

    readonly property real margin: 8 * Theme.u
    required property HeaderBar page

    GamepadControl {
        anchors.verticalCenter: parent.verticalCenter
        backgroundColor: Theme.tertiary
        button: "X"
        label: qsTrId("view_mode")
        objectName: "sort_button"
        visible: view.page.hasSortButton
        width: Math.min(implicitWidth, tabs.x - 2 * view.margin)
        x: view.margin

        onTapped: view.page.tapSortButton()
    }
    HeaderTabs {
        id: tabs

        anchors.centerIn: parent
        page: view.page
    }
    HeaderStatus {
        anchors.right: parent.right
        anchors.rightMargin: view.margin
        anchors.verticalCenter: parent.verticalCenter
        page: view.page
    }
}
