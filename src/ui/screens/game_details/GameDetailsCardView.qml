import QtQuick
import Lanternbay

Item {
    id: view

    required property GameDetailsCardList page

    Item {
        anchors.fill: parent
        anchors.leftMargin: 8 * Theme.u
        clip: true

        GameDetailsBackdrop {
            anchors.fill: parent
            card: view.page
        }
        ScreenView {
            anchors.bottom: footer.top
            anchors.top: header.bottom
            anchors.topMargin: 11 * Theme.u
            screen: view.page.content
            width: parent.width - 2 * x
            x: 12 * Theme.u
        }
        GameDetailsTabsHeader {
            id: header

            card: view.page
            x: parent.width - width - 12 * Theme.u
            y: 10 * Theme.u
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
