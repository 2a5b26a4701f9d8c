import QtQuick
import Lanternbay

// The pill with the clock and the battery.
Rectangle {
    id: pill

    readonly property color batteryColor: Theme.legible(page.charge === HeaderBar.Good ? Theme.batteryFull : page.charge === HeaderBar.Low ? Theme.batteryMedium : Theme.batteryLow, color)
    required property HeaderBar page

    color: Theme.surface
    height: 26 * Theme.u
    radius: height / 2
    width: row.width + 20 * Theme.u

    Shadow {
        blur: 5 * Theme.u
        radius: pill.radius
    }
    Row {
        id: row

        anchors.centerIn: parent
        spacing: 4 * Theme.u

        TintedImage {
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            source: Theme.image("icons/clock-bulk.png")
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            objectName: "clock"
            text: pill.page.clockText
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 5 * Theme.u
            objectName: "battery"
            spacing: 4 * Theme.u
            visible: pill.page.hasBattery && Responsive.screenClass !== Responsive.HandheldXS

            TintedImage {
                anchors.verticalCenter: parent.verticalCenter
                color: pill.batteryColor
                size: 16
                source: Theme.image(pill.page.batteryIcon)
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                color: pill.batteryColor
                text: pill.page.batteryText
            }
        }
    }
}
