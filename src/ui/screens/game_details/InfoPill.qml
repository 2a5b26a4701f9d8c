import QtQuick
import Lanternbay

// One small fact about a game. Without a text it is hidden.
Rectangle {
    id: pill

    property string icon
    property real maximumWidth
    property alias text: label.text

    color: Theme.alpha(Theme.onSurface, 0.08)
    height: 18 * Theme.u
    radius: height / 2
    visible: text !== ""
    width: Math.min(maximumWidth, label.x + Math.ceil(label.implicitWidth) + 8 * Theme.u)

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        color: label.color
        name: pill.icon
        size: 11
        x: 7 * Theme.u
    }
    Label {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        color: Theme.onSurfaceVariant
        size: 10
        width: pill.width - x - 6 * Theme.u
        x: 22 * Theme.u
    }
}
