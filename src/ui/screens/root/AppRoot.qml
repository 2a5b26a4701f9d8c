import QtQuick
import Lanternbay

// The content of the main window.
Rectangle {
    id: root

    required property Navigator navigator
    required property AppNotification toast

    color: Theme.page

    RouteStack {
        anchors.fill: parent
        navigator: root.navigator
    }
    CustomNotification {
        toast: root.toast
    }
    Rehearsal {
        z: -1
    }
}
