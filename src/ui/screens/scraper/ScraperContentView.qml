import QtQuick
import Lanternbay

Item {
    id: view

    required property ScraperContent page

    Spinner {
        anchors.centerIn: parent
        visible: !view.page.content
    }
    ScreenView {
        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        screen: view.page.content
    }
}
