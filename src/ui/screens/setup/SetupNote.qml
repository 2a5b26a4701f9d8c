import QtQuick
import Lanternbay

// A tinted box with an icon and a text: a path, a result or a problem.
Rectangle {
    id: note

    required property color accent
    property alias font: label.font
    property alias icon: symbol.name
    property alias iconSize: symbol.size
    property alias maximumLineCount: label.maximumLineCount
    readonly property real padding: 10 * Theme.u
    property alias size: label.size
    property alias text: label.text
    property alias textColor: label.color

    border.color: Theme.alpha(accent, 0.3)
    color: Theme.alpha(accent, 0.1)
    height: Math.max(symbol.height, label.height) + 2 * padding
    radius: 8 * Theme.u

    Icon {
        id: symbol

        anchors.verticalCenter: parent.verticalCenter
        color: note.accent
        x: note.padding
    }
    Label {
        id: label

        anchors.verticalCenter: parent.verticalCenter
        width: note.width - x - note.padding
        wrapMode: Text.Wrap
        x: symbol.width + 2 * note.padding
    }
}
