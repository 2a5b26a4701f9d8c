import QtQuick
import Lanternbay

Item {
    id: view

    required property RAContent page

    ScreenView {
        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        screen: view.page.content
    }
}
