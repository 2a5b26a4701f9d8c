import QtQuick
import Lanternbay

// How every service greets somebody who is signed out: its form, beside a box that says what it is.
Flickable {
    id: frame

    property alias about: details.data
    property alias aboutIcon: symbol.name
    property alias aboutText: description.text
    property alias aboutTitle: aboutHeading.text
    property alias form: fields.data
    readonly property color headingColor: Theme.legible(Theme.primary, Theme.surface)
    property alias title: heading.text

    boundsBehavior: Flickable.StopAtBounds
    clip: interactive
    contentHeight: Math.max(height, cards.height)
    contentWidth: Math.max(width, cards.width)
    interactive: cards.height > height || cards.width > width

    Row {
        id: cards

        readonly property real cardHeight: Math.max(formBox.implicitHeight, aboutBox.implicitHeight)

        anchors.centerIn: parent
        padding: 8 * Theme.u
        spacing: 16 * Theme.u

        FramedBox {
            id: formBox

            color: Theme.surface
            height: cards.cardHeight
            padding: 16
            spacing: 12
            width: 260 * Theme.u

            CenteredText {
                id: heading

                color: frame.headingColor
                font.bold: true
                size: 16
            }
            Column {
                id: fields

                spacing: 8 * Theme.u
                width: parent.width
            }
        }
        FramedBox {
            id: aboutBox

            height: cards.cardHeight
            padding: 16
            spacing: 12
            width: 300 * Theme.u

            Row {
                spacing: 8 * Theme.u

                Icon {
                    id: symbol

                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.primary
                    size: 20
                }
                Label {
                    id: aboutHeading

                    anchors.verticalCenter: parent.verticalCenter
                    color: frame.headingColor
                    font.bold: true
                    size: 14
                    width: aboutBox.contentWidth - x
                    wrapMode: Text.Wrap
                }
            }
            Label {
                id: description

                color: Theme.onSurfaceVariant
                size: 10
                width: parent.width
                wrapMode: Text.Wrap
            }
            Column {
                id: details

                spacing: 12 * Theme.u
                width: parent.width
            }
        }
    }
}
