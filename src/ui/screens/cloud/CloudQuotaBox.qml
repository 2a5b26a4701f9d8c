import QtQuick
import Lanternbay

// How much of the plan's storage is used.
FramedBox {
    id: box

    readonly property color fullColor: "#EF5350"
    readonly property color nearlyFullColor: "#FFA726"
    required property LuxSyncContent page
    readonly property real percent: page.profile.percent

    padding: 10
    spacing: 6

    Row {
        spacing: 6 * Theme.u

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "storage"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.bold: true
            size: 11
            text: qsTrId("cloud_save_title")
            width: box.contentWidth - share.width - 28 * Theme.u
        }
        Label {
            id: share

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.legible(box.percent >= 90 ? box.fullColor : Theme.primary, Theme.surface)
            font.bold: true
            size: 11
            text: box.percent.toFixed(1) + "%"
        }
    }
    Label {
        opacity: 0.8
        size: 10
        text: box.page.profile.used
        width: parent.width

        Label {
            anchors.right: parent.right
            size: 10
            text: box.page.profile.total
        }
    }
    ProgressBar {
        fillColor: box.percent >= 100 ? box.fullColor : box.percent >= 90 ? box.nearlyFullColor : Theme.primary
        height: 4 * Theme.u
        value: box.percent / 100
        width: parent.width
    }
}
