import QtQuick
import Lanternbay

// A picture beside up to three lines, with a tag at the end of the first.
Item {
    id: entry

    property color accent: Theme.primary
    property string icon: "emoji_events"
    required property string note
    required property url picture
    required property string subtitle
    required property string tag
    required property string title
    // In design units.
    property real titleSize: 11

    RAPicture {
        id: image

        anchors.verticalCenter: parent.verticalCenter
        icon: entry.icon
        source: entry.picture
        width: entry.height - 10 * Theme.u
        x: 6 * Theme.u
    }
    Column {
        id: lines

        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.u
        width: entry.width - x - image.x
        x: image.width + 15 * Theme.u

        Label {
            font.weight: Font.DemiBold
            rightPadding: pill.width + 4 * Theme.u
            size: entry.titleSize
            text: entry.title
            width: lines.width

            RATag {
                id: pill

                accent: entry.accent
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: entry.tag
            }
        }
        Label {
            size: 9
            text: entry.subtitle
            width: lines.width
        }
        Label {
            color: Theme.onSurfaceVariant
            size: 9
            text: entry.note
            visible: text !== ""
            width: lines.width
        }
    }
}
