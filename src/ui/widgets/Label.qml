import QtQuick
import Lanternbay

// All text. It is never read as markup.
Text {
    // In design units.
    property real size: 12

    color: Theme.onSurface
    elide: Text.ElideRight
    font.family: Theme.textFont
    font.pixelSize: Math.max(1, Math.round(size * Theme.textUnit))
    textFormat: Text.PlainText
}
