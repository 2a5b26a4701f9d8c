import QtQuick
import Lanternbay

// A number between its glyph and its name.
Column {
    id: figure

    property string icon
    property string label
    property int value

    width: Math.max(68 * Theme.u, caption.implicitWidth + 14 * Theme.u)

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.orange
        name: figure.icon
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        font.weight: Font.DemiBold
        size: 16
        text: figure.value
    }
    Label {
        id: caption

        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.onSurfaceVariant
        size: 9
        text: figure.label
    }
}
