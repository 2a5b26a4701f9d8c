import QtQuick
import Lanternbay

Item {
    id: view

    required property LuxSyncContent page

    Flickable {
        id: side

        boundsBehavior: Flickable.StopAtBounds
        clip: interactive
        contentHeight: card.height
        height: parent.height - y - 8 * Theme.u
        interactive: contentHeight > height
        width: Math.max(240 * Theme.u, 0.33 * view.width)
        x: 8 * Theme.u
        y: 6 * Theme.u

        CloudProfileCard {
            id: card

            height: Math.max(implicitHeight, side.height)
            page: view.page
            width: side.width
        }
    }
    OnlineSavesPanel {
        height: side.height
        page: view.page
        width: parent.width - x - 8 * Theme.u
        x: side.x + side.width + 8 * Theme.u
        y: side.y
    }
}
