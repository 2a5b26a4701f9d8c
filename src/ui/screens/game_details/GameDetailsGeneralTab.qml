import QtQuick
import Lanternbay

// The game's logo, over its shadow.
Item {
    id: view

    required property DetailsTab page

    CrossFadePicture {
        id: silhouette

        anchors.fill: logo
        silhouette: true
        source: logo.source
        visible: false
    }
    Blur {
        readonly property real margin: 4 * radius

        height: logo.height + 2 * margin
        opacity: 0.7
        sourceItem: silhouette
        sourceRect: Qt.rect(-margin, -margin, width, height)
        visible: silhouette.showsPicture
        width: logo.width + 2 * margin
        x: logo.x - margin + 4 * Theme.u
        y: logo.y - margin + 4 * Theme.u
    }
    CrossFadePicture {
        id: logo

        anchors.centerIn: parent
        height: 140 * Theme.u
        objectName: "card_logo"
        source: view.page.card.art.wheel
        width: 280 * Theme.u
    }
}
