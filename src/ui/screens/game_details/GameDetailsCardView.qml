import QtQuick
import Lanternbay

Item {
    id: view

    required property GameDetailsCardList page

    Item {
        anchors.fill: parent
        anchors.leftMargin: 8 * Theme.u
        clip: true

        // What stays the same from one game to the next of a system: copied whole while a direction is
        // held, under the tab's page and the title, which change at each step.
        RestingLayer {
            id: cardLayer

            anchors.fill: parent

            GameDetailsBackdrop {
                anchors.fill: parent
                card: view.page
                intoLayer: cardLayer.resting ? cardLayer : null
            }
            GameDetailsTabsHeader {
                id: header

                card: view.page
                x: parent.width - width - 12 * Theme.u
                y: 10 * Theme.u
            }
            GameDetailsActions {
                anchors.bottom: parent.bottom
                card: view.page
                width: parent.width - 2 * x
                x: 12 * Theme.u
            }
        }
        ScreenView {
            height: footer.y - y
            screen: view.page.content
            width: parent.width - 2 * x
            x: 12 * Theme.u
            y: header.y + header.height + 11 * Theme.u
        }
        GameDetailsFooter {
            id: footer

            anchors.bottom: parent.bottom
            card: view.page
            width: parent.width - 2 * x
            x: 12 * Theme.u
        }
    }
}
