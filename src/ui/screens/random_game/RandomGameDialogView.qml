import QtQuick
import Lanternbay

Item {
    id: view

    readonly property color accent: page.revealed ? Theme.secondary : Theme.primary
    required property RandomGameDialog page

    Panel {
        id: panel

        anchors.centerIn: parent
        height: Math.min(180 * Theme.u, view.height - 60 * Theme.u)
        radius: 10 * Theme.u
        width: Math.min(320 * Theme.u, view.width - 80 * Theme.u)

        Shadow {
            blur: 16 * Theme.u
            color: Theme.alpha(view.accent, 0.4)
            offsetY: 0
            radius: panel.radius
        }
        RoundedClip {
            anchors.fill: parent
            radius: panel.radius

            Rectangle {
                id: header

                color: Theme.alpha(view.accent, 0.15)
                height: 32 * Theme.u
                width: panel.width
            }
            RandomGameBackdrop {
                id: backdrop

                height: panel.height - y
                source: view.page.screenshot
                width: panel.width
                y: header.height
            }
        }
        Rectangle {
            anchors.fill: parent
            border.color: Theme.alpha(view.accent, 0.7)
            border.width: 1.5 * Theme.u
            color: "transparent"
            radius: panel.radius
        }
        Icon {
            id: sign

            color: view.accent
            name: view.page.revealed ? "star" : "casino"
            x: 10 * Theme.u
            y: (header.height - height) / 2
        }
        Label {
            anchors.left: sign.right
            anchors.margins: 5 * Theme.u
            anchors.right: chips.left
            anchors.verticalCenter: sign.verticalCenter
            font.bold: true
            text: view.page.revealed ? qsTrId("selected") : qsTrId("random_game")
        }
        Row {
            id: chips

            anchors.verticalCenter: sign.verticalCenter
            scale: 0.8
            spacing: 6 * Theme.u
            transformOrigin: Item.Right
            x: panel.width - width - 7 * Theme.u

            GamepadControl {
                backgroundColor: Theme.tertiary
                button: "View"
                label: qsTrId("random").toUpperCase()
                objectName: "rerollChip"
                standIn: "casino"
                visible: view.page.revealed

                onTapped: view.page.reroll()
            }
            GamepadControl {
                backgroundColor: Theme.error
                button: "B"
                foregroundColor: Theme.readable(Theme.onError, Theme.error)
                label: qsTrId("back").toUpperCase()
                objectName: "randomBackChip"
                standIn: "close"

                onTapped: {
                    Sfx.back();
                    view.page.close();
                }
            }
        }
        RandomGameSummary {
            // Moves to the middle once the pick turns out to have no screenshot to stand beside.
            property real centering: view.page.revealed && view.page.screenshot === "" ? 1 : 0

            page: view.page
            width: 164 * Theme.u
            x: (panel.width - width) * (1 - centering / 2) - (1 - centering) * 8 * Theme.u
            y: backdrop.y + (backdrop.height - height) / 2

            Behavior on centering  {
                NumberAnimation {
                    duration: 200
                    easing.type: Easing.OutQuad
                }
            }
        }
    }
}
