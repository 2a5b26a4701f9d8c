import QtQuick
import Lanternbay

// The title list, and beside it the selected game's details.
Item {
    id: layout

    required property SystemGamesList page

    GameListView {
        id: titles

        height: layout.height
        page: layout.page
        width: 160 * Theme.u
    }
    Item {
        height: layout.height
        width: layout.width - x
        x: titles.width

        ScreenView {
            anchors.fill: parent
            screen: layout.page.detailsPanel
        }
        Loader {
            active: layout.visible && layout.page.detailsPanel === null
            anchors.centerIn: parent

            source: "NothingSelectedPanel.qml"
        }
    }
}
