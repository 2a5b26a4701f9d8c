import QtQuick
import Lanternbay

// The one settings row: an optional icon, a title over a subtitle, and its children as controls at the right.
Rectangle {
    id: row

    property color accent: Theme.primary
    default property alias controls: trailing.data
    readonly property color fill: Theme.alpha(Theme.surfaceContainer, focused ? 1 : 0.6)
    // Whether the pad's focus is on it.
    property bool focused: false
    property string icon
    // A one-colour picture, in place of the icon.
    property string iconImage
    // Items in a line under the title, and an item of any size in place of the icon.
    property alias details: detailLine.data
    property alias leading: lead.data
    // The width that the details have.
    readonly property real textWidth: texts.width
    // Of all but the controls.
    property real textOpacity: 1
    property string subtitle
    property color subtitleColor: Theme.onSurfaceVariant
    property int subtitleLines: 2
    property string title
    property color titleColor: focused ? Theme.legible(accent, Theme.surface) : Theme.onSurface
    property bool titleIsPath: false
    property int titleLines: 1

    signal hovered
    signal tapped

    border.color: focused ? accent : "transparent"
    border.width: 2
    color: fill
    implicitHeight: Math.max(texts.height, trailing.height, 24 * Theme.u) + 16 * Theme.u
    opacity: enabled ? 1 : 0.5
    radius: 8 * Theme.u

    Tappable {
        onHovered: row.hovered()
        onTapped: row.tapped()
    }
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        color: row.titleColor
        name: row.icon
        size: 18
        x: 12 * Theme.u
    }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        color: row.titleColor
        source: row.iconImage
        x: 12 * Theme.u
    }
    Row {
        id: lead

        anchors.verticalCenter: parent.verticalCenter
        opacity: row.textOpacity
        x: 12 * Theme.u
    }
    Column {
        id: texts

        anchors.verticalCenter: parent.verticalCenter
        opacity: row.textOpacity
        spacing: 2 * Theme.u
        width: trailing.x - x - (trailing.width > 0 ? 16 * Theme.u : 0)
        x: lead.width + (row.icon || row.iconImage ? 40 : lead.width > 0 ? 22 : 12) * Theme.u

        Label {
            color: row.titleColor
            font.family: row.titleIsPath ? "monospace" : Theme.textFont
            font.weight: Font.Medium
            // As tall in every script, so that a dialog of rows fits in every language.
            lineHeight: Math.ceil(font.pixelSize * Theme.textLineHeight)
            lineHeightMode: Text.FixedHeight
            maximumLineCount: row.titleLines
            size: row.titleIsPath ? 10 : 12
            text: row.title
            width: parent.width
            wrapMode: row.titleLines > 1 ? Text.Wrap : Text.NoWrap
        }
        Label {
            color: row.subtitleColor
            lineHeight: Math.ceil(font.pixelSize * Theme.textLineHeight)
            lineHeightMode: Text.FixedHeight
            maximumLineCount: row.subtitleLines
            size: 9
            text: row.subtitle
            visible: text !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
        Row {
            id: detailLine

            spacing: 4 * Theme.u
        }
    }
    Row {
        id: trailing

        anchors.verticalCenter: parent.verticalCenter
        spacing: 8 * Theme.u
        x: row.width - width - 12 * Theme.u
    }
}
