import QtQuick
import Lanternbay

// An icon tile beside a title over a line of detail.
Row {
    id: row

    property alias detail: detail.text
    property alias icon: tile.icon
    property alias title: title.text

    spacing: 8 * Theme.u

    IconTile {
        id: tile

        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.u
        width: row.width - tile.width - row.spacing

        Label {
            id: title

            font.bold: true
            maximumLineCount: 3
            size: 11
            width: parent.width
            wrapMode: Text.Wrap
        }
        Label {
            id: detail

            color: Theme.onSurfaceVariant
            size: 9
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
