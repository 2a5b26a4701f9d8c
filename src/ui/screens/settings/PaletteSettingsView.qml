pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

SettingsCardGrid {
    id: view

    required property SettingsGridPage page

    gridPage: page
    subtitle: qsTrId("palettes_subtitle")
    title: qsTrId("palettes")

    delegate: ThemeCard {
        id: card

        gridPage: view.page
        width: view.cellWidth

        AppMockup {
            anchors.fill: parent
            paletteName: card.preview
            radius: card.contentRadius
        }
    }
}
