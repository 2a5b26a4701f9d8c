import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property UpdatePrompt page

    blurBackdrop: true
    icon: page.icon
    spacing: 14
    subtitle: page.subtitle
    title: page.title

    headerItems: [
        Badge {
            color: Theme.alpha(Theme.onSurface, 0.1)
            height: 20 * Theme.u
            radius: 6 * Theme.u
            size: 10
            text: view.page.downloadSize
            textColor: Theme.onSurface
            visible: text !== ""
            weight: Font.DemiBold
            width: textWidth + 16 * Theme.u
        }
    ]

    Row {
        spacing: 8 * Theme.u

        Icon {
            id: infoIcon

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onSurfaceVariant
            name: "info"
            size: 16
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: view.page.currentVersion
            width: view.contentWidth - infoIcon.width - 8 * Theme.u
        }
    }
    // One height for the buttons and the progress, so that the card keeps its size.
    Item {
        height: 32 * Theme.u
        width: view.contentWidth

        GamepadControl {
            id: later

            backgroundColor: Theme.tertiary
            button: "B"
            height: parent.height
            label: qsTrId("update_later")
            objectName: "update_later"
            visible: !view.page.isUpdating
            width: (parent.width - 8 * Theme.u) / 3

            onTapped: {
                Sfx.back();
                view.page.postpone();
            }
        }
        GamepadControl {
            anchors.right: parent.right
            button: "A"
            height: parent.height
            label: qsTrId("update_now")
            objectName: "update_now"
            visible: !view.page.isUpdating
            width: 2 * later.width

            onTapped: {
                Sfx.enter();
                view.page.accept();
            }
        }
        ProgressBar {
            value: view.page.progress
            visible: view.page.isUpdating
            width: parent.width
            y: 2 * Theme.u
        }
        Label {
            anchors.bottom: parent.bottom
            color: Theme.onSurfaceVariant
            size: 11
            text: view.page.statusText
            visible: view.page.isUpdating
            width: percentage.x - 8 * Theme.u
        }
        Label {
            id: percentage

            anchors.bottom: parent.bottom
            anchors.right: parent.right
            font.bold: true
            size: 11
            text: Math.round(view.page.progress * 100) + "%"
            visible: view.page.isUpdating
        }
    }
}
