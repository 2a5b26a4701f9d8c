import QtQuick
import Lanternbay

// A push button. Its screen says whether the pad's focus is on it.
Rectangle {
    id: button

    enum Kind {
        Filled,
        Outlined,
        Plain
    }

    property color accent: Theme.primary
    // Shows a spinner in place of the icon, and ignores taps.
    property bool busy: false
    property bool focused: false
    property color foregroundColor: kind === Button.Filled ? Theme.readable(Theme.onPrimary, accent) : Theme.legible(accent, Theme.surface)
    property string icon
    property int kind: Button.Filled
    // Of the text, in design units.
    property real size: 12
    property string text

    // The pointer has moved over it, or has left it.
    signal pointedAt(bool inside)
    signal tapped

    border.color: Theme.alpha(accent, 0.6)
    border.width: kind === Button.Outlined ? Math.max(1, Theme.u) : 0
    color: kind === Button.Filled ? pointer.shade(accent) : Theme.alpha(accent, (focused ? 0.14 : 0) + 1.4 * pointer.emphasis)
    implicitHeight: (size + 18) * Theme.u
    implicitWidth: lead.width + Math.ceil(caption.implicitWidth) + (text ? 28 : 16) * Theme.u
    opacity: enabled ? 1 : 0.45
    radius: 8 * Theme.u

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3 * Theme.u
        border.color: button.accent
        border.width: 1.5 * Theme.u
        color: "transparent"
        radius: button.radius + 3 * Theme.u
        visible: button.focused
    }
    Row {
        anchors.centerIn: parent

        Item {
            id: lead

            anchors.verticalCenter: parent.verticalCenter
            height: glyph.height
            width: button.icon || button.busy ? glyph.width + (button.text ? 6 * Theme.u : 0) : 0

            Icon {
                id: glyph

                color: button.foregroundColor
                name: button.busy ? "" : button.icon
                size: button.size + 3
            }
            Spinner {
                color: button.foregroundColor
                size: glyph.size
                visible: button.busy
            }
        }
        Label {
            id: caption

            anchors.verticalCenter: parent.verticalCenter
            color: button.foregroundColor
            font.weight: Font.DemiBold
            size: button.size
            text: button.text
            width: Math.min(Math.ceil(implicitWidth), button.width - lead.width - 12 * Theme.u)
        }
    }
    Tappable {
        id: pointer

        enabled: !button.busy

        onExited: button.pointedAt(false)
        onHovered: button.pointedAt(true)
        onTapped: button.tapped()
    }
}
