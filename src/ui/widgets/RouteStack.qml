pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// Draws the navigator's pages, dialogs and menus, bottom first.
Item {
    id: stack

    // The top route is a dialog that has come in and stays, over a page.
    readonly property bool dialogRests: {
        const top = routes.count > 1 ? routes.itemAt(routes.count - 1) as RouteView : null;
        return top !== null && !top.isPage && !top.isOverlay && !top.closing && top.opacity === 1;
    }
    required property Navigator navigator

    Repeater {
        id: routes

        model: stack.navigator

        RouteView {
            height: stack.height
            navigator: stack.navigator
            width: stack.width
        }
    }
}
