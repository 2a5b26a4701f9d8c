import QtQuick
import Lanternbay

// An on/off switch. It only asks for a change: its owner sets the value.
Rectangle {
    id: toggle

    property color activeColor: Theme.primary
    readonly property color foreground: Qt.colorEqual(activeColor, Theme.secondary) ? Theme.onSecondary : Theme.onPrimary
    property bool isDisabled: false
    property bool isSilent: false
    // Where the knob is, from 0 (off) to 1 (on).
    property real position: value ? 1 : 0
    property bool value: false

    signal toggled(bool value)

    function request(wanted: bool) {
        if (wanted === value)
            return;
        if (!isSilent && wanted)
            Sfx.enter();
        else if (!isSilent)
            Sfx.back();
        toggled(wanted);
    }

    border.color: Theme.alpha(Theme.onSurface, 0.2 * (1 - position))
    color: Theme.mix(Theme.surface, activeColor, position)
    implicitHeight: 28 * Theme.u
    implicitWidth: 60 * Theme.u
    opacity: isDisabled ? 0.35 : 1
    radius: height / 2

    Behavior on position  {
        enabled: toggle.visible

        NumberAnimation {
            duration: 500
            easing.type: Easing.InOutCirc
        }
    }

    Label {
        readonly property bool on: toggle.position > 0.5

        anchors.verticalCenter: parent.verticalCenter
        color: on ? Theme.readable(toggle.foreground, toggle.activeColor) : Theme.onSurfaceVariant
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        opacity: Math.abs(2 * toggle.position - 1)
        size: 8
        text: on ? "ON" : "OFF"
        width: toggle.width - toggle.height
        x: on ? 2 * Theme.u : toggle.height - 2 * Theme.u
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        border.color: Theme.alpha(toggle.foreground, Qt.colorEqual(toggle.activeColor, Theme.secondary) ? 0.6 * toggle.position : 0)
        color: Theme.secondary
        height: toggle.height - 4 * Theme.u
        radius: height / 2
        width: height
        x: 2 * Theme.u + (toggle.width - toggle.height) * toggle.position

        Icon {
            anchors.centerIn: parent
            color: Theme.readable(toggle.foreground, Theme.secondary)
            name: toggle.position > 0.5 ? "check" : "close"
            size: 12
        }
    }
    Tappable {
        property real pressX: 0

        enabled: !toggle.isDisabled

        onPressed: mouse => pressX = mouse.x
        onReleased: mouse => {
            if (Math.abs(mouse.x - pressX) > toggle.width / 4)
                toggle.request(mouse.x > pressX);
            else if (containsMouse)
                toggle.request(!toggle.value);
        }
    }
}
