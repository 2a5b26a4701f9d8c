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

    SystemCardBackground {
        id: face

        anchors.fill: parent
        anchors.margins: 2 * Theme.u
        card: tile.card
        radius: 12 * Theme.u

        Shadow {
            blur: 4 * Theme.u
            radius: face.radius
        }
        SystemCardLogo {
            anchors.fill: parent
            atFoot: face.showsRecord
            card: tile.card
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
