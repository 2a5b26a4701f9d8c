import QtQuick
import Lanternbay

// A square glyph of the icon font.
Text {
    // One of the names in tools/icons.txt.
    property string name
    // In design units.
    property real size: 16

    color: Theme.onSurface
    font.family: Theme.iconFont
    font.pixelSize: Math.max(1, Math.round(size * Theme.u))
    height: size * Theme.u
    horizontalAlignment: Text.AlignHCenter
    text: Theme.glyph(name)
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
    width: height
}
