import QtQuick
import Lanternbay

// The strip over the grid and the carousel: what the pad can do, and the system's name.
Item {
    id: header

    required property GameCardsScreen page
    property alias viewIcon: hints.viewIcon

    height: 36 * Theme.u

    GameListHints {
        id: hints

        anchors.verticalCenter: parent.verticalCenter
        list: header.page.list
        spacing: 6 * Theme.u
        x: 12 * Theme.u

        PadHintChip {
            icon: "image_search"
            image: "gamepad/Xbox_View_button.png"
            objectName: "scrapeChip"

            onTapped: header.page.list.scrapeSelected()
        }
        PadHintChip {
            icon: "favorite"
            image: "gamepad/Xbox_Y_button.png"
            objectName: "favoriteChip"

            onTapped: header.page.list.toggleFavorite()
        }
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        border.color: Theme.alpha(Theme.primary, 0.4)
        color: Theme.alpha(Theme.primary, 0.15)
        height: hints.height
        radius: height / 2
        width: name.width + height
        x: hints.x + hints.width + 10 * Theme.u

        Label {
            id: name

            anchors.centerIn: parent
            color: Theme.legible(Theme.primary, Theme.mix(Theme.page, Theme.primary, 0.15))
            font.bold: true
            objectName: "systemCaption"
            text: header.page.systemName
            width: Math.min(implicitWidth, header.width - parent.x - parent.height - hints.x)
        }
    }
}
