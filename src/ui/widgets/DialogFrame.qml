pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The one dialog card, centred in this item: a header strip, a column of content that scrolls when it
// must, and a row of actions. Lengths are in design units.
Item {
    id: frame

    property color accent: Theme.primary
    property alias actions: actionRow.data
    property bool blurBackdrop: false
    readonly property alias card: card
    property real cardWidth: 420
    default property alias content: body.data
    // In pixels: the width of the content, and the most height it can have without scrolling.
    readonly property real contentWidth: card.width - 2 * inset
    readonly property real maxContentHeight: height - 32 * Theme.u - header.height - footer.height - 2 * inset
    // Items at the right end of the header strip.
    property alias headerItems: headerRow.data
    property string icon
    readonly property real inset: padding * Theme.u
    property real padding: 16
    property real spacing: 10
    property string subtitle
    property string title

    Repeater {
        model: frame.blurBackdrop ? 1 : 0

        Item {
            height: frame.height
            width: frame.width
            visible: backdrop.sourceItem !== null

            Blur {
                id: backdrop

                anchors.fill: parent

                sourceItem: frame.Window.window ? Scene.pageBelow(frame) : null
            }
            Rectangle {
                anchors.fill: parent
                color: Theme.scrim
            }
        }
    }
    Panel {
        id: card

        anchors.centerIn: parent
        border.color: Theme.alpha(frame.accent, 0.3)
        height: header.height + scroller.height + footer.height
        radius: 16 * Theme.u
        width: Math.min(frame.cardWidth * Theme.u, frame.width - 32 * Theme.u)

        Item {
            id: header

            clip: true
            height: frame.title ? Math.max(28 * Theme.u, heading.height) + 20 * Theme.u : 0
            width: parent.width

            Rectangle {
                color: Theme.alpha(frame.accent, 0.1)
                height: parent.height + radius
                radius: card.radius
                width: parent.width
            }
            IconTile {
                id: badge

                accent: frame.accent
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.alpha(accent, 0.18)
                icon: frame.icon
                iconSize: 18
                visible: icon !== ""
                x: 16 * Theme.u
            }
            Column {
                id: heading

                anchors.verticalCenter: parent.verticalCenter
                width: headerRow.x - x - 8 * Theme.u
                x: badge.x + (frame.icon ? badge.width + 10 * Theme.u : 0)

                Label {
                    color: Theme.legible(frame.accent, Theme.surface)
                    font.bold: true
                    maximumLineCount: 2
                    size: 14
                    text: frame.title
                    width: parent.width
                    wrapMode: Text.Wrap
                }
                Label {
                    color: Theme.onSurfaceVariant
                    size: 10
                    text: frame.subtitle
                    visible: text !== ""
                    width: parent.width
                }
            }
            Row {
                id: headerRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: 8 * Theme.u
                x: parent.width - width - 16 * Theme.u
            }
        }
        Flickable {
            id: scroller

            boundsBehavior: Flickable.StopAtBounds
            clip: interactive
            contentHeight: body.height + 2 * frame.inset
            height: Math.min(body.height, frame.maxContentHeight) + 2 * frame.inset
            interactive: contentHeight > height + 1
            width: parent.width
            y: header.height

            Column {
                id: body

                spacing: frame.spacing * Theme.u
                width: frame.contentWidth
                x: frame.inset
                y: frame.inset
            }
        }
        Item {
            id: footer

            readonly property real margin: 16 * Theme.u

            anchors.top: scroller.bottom
            height: actionRow.width > 0 ? actionRow.height + margin : 0
            width: parent.width

            Row {
                id: actionRow

                scale: Math.min(1, (footer.width - 2 * footer.margin) / Math.max(1, width))
                spacing: 8 * Theme.u
                transformOrigin: Item.Left
                x: footer.width - footer.margin - width * scale
            }
        }
    }
}
