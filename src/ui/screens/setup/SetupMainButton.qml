import QtQuick
import Lanternbay

// The raised button that leads on from each step.
Rectangle {
    id: button

    property bool busy: false
    property alias text: label.text

    signal tapped

    color: Theme.alpha(pointer.shade(Theme.primary), enabled ? 1 : 0.3)
    height: Math.max(36 * Theme.u, face.height + 12 * Theme.u)
    objectName: "setup_main_button"
    radius: 10 * Theme.u
    width: face.width + 32 * Theme.u

    Shadow {
        blur: 5 * Theme.u
        radius: button.radius
        visible: button.enabled
    }
    Row {
        id: face

        anchors.centerIn: parent
        opacity: button.busy ? 0 : 1
        spacing: 8 * Theme.u

        TintedImage {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onPrimary
            size: 20
            source: Theme.image("gamepad/Xbox_A_button.png")
        }
        Label {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onPrimary
            font.bold: true
            size: 14
        }
    }
    Spinner {
        anchors.centerIn: parent
        color: Theme.onPrimary
        size: 20
        thickness: 2
        visible: button.busy
    }
    Tappable {
        id: pointer

        onTapped: button.tapped()
    }
}
