import QtQuick
import Lanternbay

// A button that is only an icon. Under the pointer it says at its left what it does.
Rectangle {
    id: button

    property color accent: Theme.primary
    property bool busy: false
    property string hint
    property string icon

    signal tapped

    color: Theme.alpha(accent, pointer.containsMouse ? 0.14 : 0)
    height: 32 * Theme.u
    radius: 8 * Theme.u
    width: height

    Icon {
        anchors.centerIn: parent
        color: button.accent
        name: button.icon
        visible: !button.busy
    }
    Spinner {
        anchors.centerIn: parent
        size: 12
        thickness: 2
        visible: button.busy
    }
    Badge {
        anchors.right: parent.left
        anchors.rightMargin: 4 * Theme.u
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.onSurface
        text: button.hint
        textColor: Theme.surface
        visible: pointer.containsMouse
    }
    Tappable {
        id: pointer

        onTapped: button.tapped()
    }
}
