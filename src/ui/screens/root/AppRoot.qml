import QtQuick
import Lanternbay

// The content of the main window, on the page's colour, which is the window's own.
Item {
    id: root

    required property Navigator navigator
    required property AppNotification toast

    // While a dialog rests over a page under which something turns, as the setup wizard's main button does
    // while a folder is picked, the whole window is copied and what turns is drawn over the copy, under
    // the dim layer's colour: each turn would draw the page, the dim layer and the dialog again.
    RestingLayer {
        id: windowCopy

        anchors.fill: parent
        copies: stack.dialogRests
        liftsTurning: true
        turnsApart: true

        // The window's own colour, so that the copy is opaque wherever a page leaves the window clear; only
        // in the copy.
        Rectangle {
            anchors.fill: parent
            color: Theme.page
            visible: windowCopy.resting
        }
        RouteStack {
            id: stack

            anchors.fill: parent
            navigator: root.navigator
            objectName: "routeStack"
        }
    }
    CustomNotification {
        toast: root.toast
    }
    Rehearsal {
        z: -1
    }
}
