pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    readonly property real margin: 8
    required property LanguagePickerOverlay page
    readonly property real rowHeight: Math.min(24 * Theme.u, (height - 2 * margin - 16 * Theme.u) / page.names.length)

    Panel {
        id: panel

        border.color: Theme.alpha(Theme.primary, 0.2)
        height: rows.height + 16 * Theme.u
        objectName: "languagePicker"
        width: 180 * Theme.u
        x: Math.max(view.margin, Math.min(view.page.anchor.x * view.width - width, view.width - width - view.margin))
        y: Math.max(view.margin, Math.min(view.page.anchor.y * view.height - height / 1.5, view.height - height - view.margin))

        Rectangle {
            property real row: view.page.selectedIndex

            border.color: Theme.alpha(Theme.primary, 0.3)
            color: Theme.alpha(Theme.primary, 0.15)
            height: view.rowHeight
            radius: 8 * Theme.u
            width: panel.width - 10 * Theme.u
            x: 6 * Theme.u
            y: rows.y + row * view.rowHeight

            Behavior on row  {
                NumberAnimation {
                    duration: 150
                    easing.type: Easing.InOutQuad
                }
            }
        }
        Column {
            id: rows

            y: 8 * Theme.u

            Repeater {
                model: view.page.names

                Label {
                    id: language

                    required property int index
                    readonly property bool isCurrent: index === view.page.currentIndex
                    required property string modelData

                    color: isCurrent ? Theme.legible(Theme.secondary, Theme.surface) : Theme.onSurface
                    font.weight: isCurrent ? Font.DemiBold : Font.Normal
                    height: view.rowHeight
                    leftPadding: 14 * Theme.u
                    size: 10
                    text: modelData
                    verticalAlignment: Text.AlignVCenter
                    width: panel.width

                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        color: language.color
                        name: "check"
                        size: 12
                        visible: language.isCurrent
                        x: language.width - width - 12 * Theme.u
                    }
                    Tappable {
                        onHovered: view.page.selectedIndex = language.index
                        onTapped: view.page.choose(language.index)
                    }
                }
            }
        }
    }
}
