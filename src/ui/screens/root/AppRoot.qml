import QtQuick
import Lanternbay

// The content of the main window, on the page's colour, which is the window's own.
Item {
    id: root

    required property Navigator navigator
    required property AppNotification toast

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
