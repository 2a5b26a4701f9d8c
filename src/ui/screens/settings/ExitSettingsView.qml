import QtQuick
import Lanternbay

Item {
    id: view

    required property SettingsPage page

    SettingsTitle {
        subtitle: qsTrId("exit_confirmation")
        title: qsTrId("exit_application")
        width: view.width
    }
    Column {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.headerHeight / 2
        spacing: 24 * Theme.u

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 112 * Theme.u
            source: Theme.image("logo_transparent.png")
            width: height
        }
        Button {
            accent: Theme.error
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.alpha(Theme.error, focused ? 1 : 0.1)
            focused: view.page.focusedIndex === 0
            foregroundColor: focused ? "white" : Theme.legible(Theme.error, Theme.surface)
            icon: "power_settings_new"
            kind: Button.Outlined
            objectName: "confirmExit"
            size: 11
            text: qsTrId("confirm_exit")
            width: Math.max(120 * Theme.u, implicitWidth)

            onTapped: view.page.selectItem(0)
        }
    }
}
