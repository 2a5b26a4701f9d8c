import QtQuick
import Lanternbay

// The welcome card of a second display. It is on black in every palette.
Rectangle {
    id: view

    readonly property color ink: "white"
    required property ScreenState page

    color: "black"

    Column {
        anchors.centerIn: parent
        spacing: 40 * Theme.u

        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 200 * Theme.u
            source: Theme.image("logo_transparent.png")
            width: height
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            border.color: Theme.alpha(view.ink, 0.24)
            border.width: 2 * Theme.u
            color: Theme.alpha(view.color, 0.5)
            height: greeting.height + 24 * Theme.u
            radius: 12 * Theme.u
            width: greeting.width + 48 * Theme.u

            Label {
                id: greeting

                anchors.centerIn: parent
                color: Theme.alpha(view.ink, 0.7)
                font.letterSpacing: 6 * Theme.u
                font.weight: Font.Medium
                // Balances the spacing after the last letter.
                leftPadding: font.letterSpacing
                size: 18
                text: "WELCOME"
            }
        }
    }
}
