import QtQuick
import Lanternbay

Item {
    id: view

    required property NewSettingsScreen page

    SideMenu {
        id: menu

        entries: view.page.menuItems
        focused: view.page.content.focusedIndex < 0
        height: view.height - y
        selectedIndex: view.page.menuIndex
        y: Theme.headerHeight

        onChosen: index => view.page.selectMenuItem(index)
    }
    ScreenView {
        anchors.bottom: parent.bottom
        anchors.left: menu.right
        anchors.margins: 16 * Theme.u
        anchors.bottomMargin: 0
        anchors.right: parent.right
        anchors.top: menu.top
        screen: view.page.content
    }
}
