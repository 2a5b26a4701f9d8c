pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// One card of the systems grid.
Item {
    id: tile

    required property var card
    property bool isSelected: false

    signal tapped

    objectName: "card_" + card.folderName

    // Sized by bindings, which hold from the card's making, where anchors come only once it is complete: the
    // logo's texts are then laid out once, in the sizes that they show, before the first frame.
    SystemCardBackground {
        id: face

        readonly property real margin: 2 * Theme.u

        card: tile.card
        // As anchors with margins reckon it, to the last bit: a centred logo is put on whole pixels by it.
        height: tile.height - margin - margin
        radius: 12 * Theme.u
        width: tile.width - margin - margin
        x: margin
        y: margin

        Shadow {
            blur: 4 * Theme.u
            radius: face.radius
        }
        SystemCardLogo {
            atFoot: face.showsRecord
            card: tile.card
            height: face.height
            width: face.width
            visible: !card.hideLogo && !card.isRecentGame
        }
        Repeater {
            model: tile.card.isRecentGame ? 1 : 0

            RecentGameOverlay {
                anchors.fill: face
                card: tile.card
                isSelected: tile.isSelected
                radius: face.radius
            }
        }
    }
    Tappable {
        cursorShape: Qt.ArrowCursor

        onTapped: tile.tapped()
    }
}
