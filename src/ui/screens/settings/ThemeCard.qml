import QtQuick
import Lanternbay

// One look on offer: its children as the preview, a check mark when it is in force, and its name.
Item {
    id: card

    readonly property color checkColor: "#69F0AE"
    default property alias content: picture.data
    readonly property real contentRadius: 6 * Theme.u
    readonly property bool focused: index === gridPage.focusedIndex
    required property SettingsGridPage gridPage
    required property int index
    required property bool isSelected
    required property string label
    required property string preview

    height: Math.max(width / 1.05, name.y + name.height)
    objectName: "card_" + index

    Rectangle {
        id: frame

        color: card.focused ? Theme.primary : "transparent"
        height: width * 3 / 4
        radius: 8 * Theme.u
        width: card.width

        Shadow {
            color: Theme.alpha(Theme.primary, 0.3)
            offsetY: 0
            radius: frame.radius
            spread: Theme.u
            visible: card.focused
        }
        Item {
            id: picture

            anchors.fill: parent
            anchors.margins: 2 * Theme.u
        }

        // Sets a preview off from a page of its own colour.
        Rectangle {
            anchors.fill: picture
            border.color: Theme.divider
            color: "transparent"
            radius: card.contentRadius
        }
        IconTile {
            accent: "black"
            anchors.centerIn: parent
            color: card.checkColor
            icon: "check"
            iconSize: 24
            objectName: "inForce_" + card.index
            radius: height / 2
            size: 36
            visible: card.isSelected
        }
    }
    Label {
        id: name

        color: card.focused || card.isSelected ? Theme.onSurface : Theme.onSurfaceVariant
        font.bold: card.isSelected
        // A long name in bold is a little smaller rather than cut.
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
        minimumPixelSize: Math.round(9 * Theme.textUnit)
        size: 12
        text: card.label
        width: card.width
        y: frame.height + 4 * Theme.u
    }
    Tappable {
        onTapped: card.gridPage.tapItem(card.index)
    }
}
