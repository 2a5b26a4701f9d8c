import QtQuick
import Lanternbay

Item {
    id: view

    required property ScanFailedPanel page

    Column {
        anchors.centerIn: parent
        spacing: 16 * Theme.u
        width: 400 * Theme.u

        TintedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.error
            size: 56
            source: Theme.image("icons/warning-bulk.png")
        }
        CenteredText {
            maximumLineCount: 8
            size: 13
            text: view.page.error
        }
        GamepadControl {
            anchors.horizontalCenter: parent.horizontalCenter
            backgroundColor: Theme.primary
            button: "A"
            foregroundColor: Theme.readable(Theme.onPrimary, Theme.primary)
            label: qsTrId("retry")

            onTapped: {
                Sfx.enter();
                view.page.retry();
            }
        }
    }
}
