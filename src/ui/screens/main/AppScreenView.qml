import QtQuick
import Lanternbay

Item {
    id: view

    required property AppScreen page

    ScreenView {
        anchors.fill: parent
        screen: view.page.content
    }
    ScreenView {
        height: Theme.headerHeight
        screen: view.page.header
        width: parent.width
    }
}
