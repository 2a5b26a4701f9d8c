import QtQuick
import Lanternbay

// What the service offers, for somebody without an account.
Column {
    id: box

    required property AuthForm page

    spacing: 12 * Theme.u

    IconCaption {
        detail: qsTrId("lux_sync_saves_sync")
        icon: "cloud_upload"
        title: qsTrId("cloud_save_title")
        width: parent.width
    }
    IconCaption {
        detail: qsTrId("cross_platform_desc")
        icon: "devices"
        title: qsTrId("cross_platform")
        width: parent.width
    }
    IconCaption {
        detail: qsTrId("secure_private_desc")
        icon: "security"
        title: qsTrId("secure_private")
        width: parent.width
    }
    Rectangle {
        color: Theme.alpha(Theme.primary, 0.1)
        height: 1
        visible: link.visible
        width: parent.width
    }
    Flow {
        id: link

        visible: box.page.website !== ""
        width: parent.width

        Label {
            color: Theme.onSurfaceVariant
            size: 9
            text: qsTrId("learn_more_ecosystem")
        }
        Label {
            color: Theme.legible(Theme.primary, Theme.surface)
            font.bold: true
            font.underline: true
            size: 9
            text: box.page.website

            Rectangle {
                anchors.fill: parent
                anchors.margins: -2 * Theme.u
                border.color: Theme.primary
                border.width: Theme.u
                color: "transparent"
                radius: 4 * Theme.u
                visible: box.page.focus === AuthForm.Website
            }
            Tappable {
                onTapped: box.page.activate(AuthForm.Website)
            }
        }
    }
}
