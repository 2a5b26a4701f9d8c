pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// A heading, any panels given as children, and the page's rows below them.
Item {
    id: view

    required property SettingsListPage listPage
    default property alias panels: top.data

    // The middle of a row's right edge, in fractions of the window's size.
    function rightEdgeOf(index: int): point {
        const row = list.itemAtIndex(index);
        const edge = row ? row.mapToItem(null, row.width, row.height / 2) : Qt.point(0, 0);
        return Qt.point(edge.x / list.Window.width, edge.y / list.Window.height);
    }

    Column {
        id: top

        spacing: 10 * Theme.u
        width: view.width

        SettingsTitle {
            subtitle: view.listPage.subtitle
            title: view.listPage.title
            width: view.width
        }
    }
    CenteredList {
        id: list

        anchors.fill: parent
        anchors.topMargin: top.height + 12 * Theme.u
        bottomMargin: 24 * Theme.u
        rowsKeptWithin: 600 * Theme.u
        model: view.listPage.entries
        scrollDuration: 200
        selectedIndex: view.listPage.focusedIndex
        spacing: 8 * Theme.u

        delegate: SettingsEntryRow {
            focused: index === view.listPage.focusedIndex
            width: list.width

            onSwitched: view.listPage.selectItem(index)
            onTapped: view.listPage.tapItem(index)
        }
    }
}
