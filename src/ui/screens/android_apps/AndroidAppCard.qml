pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// An app's icon, or the robot for want of one.
Item {
    id: card

    // An encoded image; it may be empty.
    required property var icon
    property bool isSelected: false

    signal tapped

    Picture {
        id: picture

        anchors.centerIn: parent
        bytes: card.icon
        height: 40 * Theme.u
        objectName: ready ? "appIcon" : ""
        width: height

        Shadow {
            anchors.margins: -5 * Theme.u
            blur: 15 * Theme.u
            color: Theme.alpha(Theme.secondary, 0.3)
            offsetY: 0
            radius: width / 2
            spread: 2 * Theme.u
            visible: card.isSelected && picture.ready

            Rectangle {
                anchors.fill: parent
                color: Theme.alpha(Theme.secondary, 0.2)
                radius: width / 2
            }
        }
    }
    Spinner {
        anchors.centerIn: parent
        color: Theme.alpha(Theme.primary, 0.3)
        size: 16
        thickness: 2
        visible: picture.loading
    }
    Icon {
        anchors.centerIn: parent
        color: Theme.alpha(Theme.onSurface, 0.5)
        name: "android"
        objectName: "appRobot"
        size: 40
        visible: picture.failed
    }
    Tappable {
        onTapped: card.tapped()
    }
}
