pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The menu pane of a two-pane screen. Its screen keeps the selection.
Rectangle {
    id: menu

    // Each is {icon, key}, with the translation key of its label.
    property var entries: []
    // Whether the pad's focus is on the menu rather than on the page beside it.
    property bool focused: true
    property int selectedIndex: 0

    signal chosen(int index)

    color: Theme.alpha(Theme.card, 0.25)
    implicitWidth: Theme.windowWidth / 4

    Column {
        Repeater {
            model: menu.entries

            Rectangle {
                id: entry

                readonly property color foreground: selected && menu.focused ? Theme.legible(Theme.primary, Theme.surface) : Theme.onSurface
                required property int index
                required property var modelData
                readonly property bool selected: index === menu.selectedIndex

                color: Theme.alpha(Theme.primary, selected ? 0.15 : 0)
                height: Math.min(42 * Theme.u, menu.height / menu.entries.length)
                objectName: "menu_" + modelData.key
                width: menu.width

                Rectangle {
                    color: Theme.primary
                    height: entry.height
                    visible: entry.selected && menu.focused
                    width: 3 * Theme.u
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: entry.foreground
                    name: entry.modelData.icon
                    size: 20
                    x: 14 * Theme.u
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: entry.foreground
                    font.weight: entry.selected ? Font.DemiBold : Font.Normal
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10 * Theme.textUnit
                    size: 14
                    text: qsTrId(entry.modelData.key)
                    width: entry.width - x - 6 * Theme.u
                    x: 44 * Theme.u
                }
                Tappable {
                    onTapped: {
                        Sfx.nav();
                        menu.chosen(entry.index);
                    }
                }
            }
        }
    }
    Rectangle {
        anchors.right: parent.right
        color: Theme.alpha(Theme.primary, 0.1)
        height: menu.height
        width: Theme.u
    }
}
