import QtQuick
import Lanternbay

// A tinted box around a text of any length.
Rectangle {
    id: box

    property color accent: Theme.onSurface
    property bool monospace: false
    property string text

    border.color: Theme.alpha(accent, 0.25)
    color: Theme.alpha(accent, 0.08)
    height: label.height
    radius: 8 * Theme.u
    visible: text !== ""

    Label {
        id: label

        font.family: box.monospace ? "monospace" : Theme.textFont
        padding: 10 * Theme.u
        size: box.monospace ? 10 : 12
        text: box.text
        width: box.width
        wrapMode: Text.Wrap
    }
}
