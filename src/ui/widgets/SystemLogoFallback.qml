import QtQuick
import Lanternbay

// A system's name drawn as its logo. Long names shrink before they are cut.
Item {
    id: logo

    property color color: "white"
    // With more than one, a name breaks between its words and shrinks to fit the height too.
    property int lines: 1
    // Either name may be undefined or null, which an empty name is not.
    property var realName
    property var shortName
    // In design units.
    property real size: height >= 40 * Theme.u - 0.01 ? 42 : 16
    readonly property string text: (typeof shortName === "string" ? shortName : typeof realName === "string" ? realName : "SYSTEM").toUpperCase()

    implicitHeight: 52 * Theme.u
    implicitWidth: face.implicitWidth + 8 * Theme.u

    // The shadow of a light name. Under a dark one it would only smear the letters.
    Label {
        color: Theme.alpha("black", 0.3)
        font: face.font
        fontSizeMode: face.fontSizeMode
        height: face.height
        horizontalAlignment: Text.AlignHCenter
        lineHeight: face.lineHeight
        maximumLineCount: face.maximumLineCount
        minimumPixelSize: face.minimumPixelSize
        text: logo.text
        verticalAlignment: Text.AlignVCenter
        visible: logo.color.hslLightness > 0.5
        width: face.width
        wrapMode: face.wrapMode
        x: face.x + y / 2
        y: Math.max(1, face.fontInfo.pixelSize / 28)
    }
    Label {
        id: face

        color: logo.color
        font.letterSpacing: Theme.u
        font.weight: Font.Black
        fontSizeMode: logo.lines > 1 ? Text.Fit : Text.HorizontalFit
        lineHeight: logo.lines > 1 ? 0.85 : 1
        maximumLineCount: logo.lines
        wrapMode: logo.lines > 1 ? Text.WordWrap : Text.NoWrap
        height: logo.height
        horizontalAlignment: Text.AlignHCenter
        minimumPixelSize: Math.round(6 * Theme.u)
        size: logo.size
        text: logo.text
        verticalAlignment: Text.AlignVCenter
        width: logo.width - 2 * x
        x: 4 * Theme.u
    }
}
