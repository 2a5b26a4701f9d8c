pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Draws the navigator's pages, dialogs and menus, bottom first.
Item {
    id: stack

    required property Navigator navigator

    Repeater {
        model: stack.navigator

        RouteView {
            height: stack.height
            navigator: stack.navigator
            width: stack.width
        }
    }
}
