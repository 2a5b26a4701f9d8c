import QtQuick
import Lanternbay

Item {
    id: view

    required property ScanProgressPanel page

    Column {
        anchors.centerIn: parent
        spacing: 24
        width: Math.min(Math.max(400, 266 * Theme.u), view.width - 32)

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        CenteredText {
            size: 17
            text: view.page.headline
        }
        Column {
            spacing: 12
            topPadding: -8
            visible: view.page.scanning
            width: parent.width

            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.page.percentage
            }
            ProgressBar {
                color: Theme.surface
                value: view.page.progress
                width: parent.width
            }
            Label {
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                size: 10
                text: view.page.status
                width: parent.width
            }
        }
    }
}
