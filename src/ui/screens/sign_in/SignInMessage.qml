import QtQuick
import Lanternbay

// What the service answered, above the form's button.
FramedBox {
    id: box

    property color accent: Theme.primary
    property alias text: message.text

    border.color: Theme.alpha(accent, 0.2)
    color: Theme.alpha(accent, 0.1)
    padding: 8
    radius: 8 * Theme.u
    visible: text !== ""
    width: parent.width

    CenteredText {
        id: message

        color: Theme.legible(box.accent, Theme.mix(Theme.surface, box.accent, 0.1))
        maximumLineCount: 6
        size: 10
    }
}
