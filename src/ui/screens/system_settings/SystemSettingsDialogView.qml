import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property SystemEmulatorSettingsDialog page

    function leave() {
        Sfx.back();
        page.close(false);
    }

    cardWidth: 640
    icon: "tune"
    padding: 12
    subtitle: page.systemName
    title: qsTrId("system_settings")

    headerItems: Button {
        accent: Theme.onSurface
        icon: "close"
        kind: Button.Plain
        objectName: "closeSystemSettings"

        onTapped: view.leave()
    }

    Item {
        height: Math.min(view.maxContentHeight, 406 * Theme.u)
        width: view.contentWidth

        SystemSettingsTabBar {
            id: tabBar

            page: view.page
            width: parent.width
        }
        ScreenView {
            anchors.bottom: closeHint.top
            anchors.margins: 8 * Theme.u
            anchors.top: tabBar.bottom
            screen: view.page.tab
            width: parent.width
        }
        GamepadControl {
            anchors.bottom: parent.bottom
            backgroundColor: Theme.surfaceContainerHighest
            foregroundColor: Theme.onSurface
            imagePath: Theme.image("gamepad/Xbox_D-pad_ALL.png")
            label: qsTrId("navigate")
        }
        GamepadControl {
            id: closeHint

            anchors.bottom: parent.bottom
            anchors.right: parent.right
            backgroundColor: Theme.error
            button: "B"
            foregroundColor: Theme.readable(Theme.onError, Theme.error)
            label: qsTrId("close")

            onTapped: view.leave()
        }
    }
}
