pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The tab buttons, between the hints for the shoulder buttons.
Rectangle {
    id: panel

    // Counted in tabs, so that a change of the window's size does not set it moving.
    property real highlightPlace: page.currentTab
    required property HeaderBar page
    readonly property real tabSize: 32 * Theme.u

    color: Theme.surface
    height: tabSize
    objectName: "tabs-container"
    radius: 9 * Theme.u
    width: strip.width + 76 * Theme.u

    Behavior on highlightPlace  {
        NumberAnimation {
            duration: 160
            easing.type: Easing.InOutQuad
        }
    }

    Shadow {
        blur: 5 * Theme.u
        radius: panel.radius
    }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        source: Theme.image("gamepad/Xbox_LB_bumper.png")
        x: 7 * Theme.u
    }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        size: 24
        source: Theme.image("gamepad/Xbox_RB_bumper.png")
        x: panel.width - width - 7 * Theme.u
    }
    Rectangle {
        color: Theme.secondary
        height: panel.tabSize
        radius: panel.radius
        width: panel.tabSize
        x: strip.x + panel.highlightPlace * panel.tabSize
    }
    Row {
        id: strip

        anchors.centerIn: parent

        Repeater {
            model: panel.page.tabs

            Item {
                id: button

                // How far the highlight lies behind this button, from 0 to 1.
                readonly property real highlighted: index === panel.page.currentTab ? Math.max(0, 1 - Math.abs(panel.highlightPlace - index)) : 0
                required property int index
                required property var modelData

                height: panel.tabSize
                objectName: "tab_" + modelData.name
                width: panel.tabSize

                TintedImage {
                    anchors.centerIn: parent
                    color: Theme.mix(Theme.onSurface, Theme.readable(Theme.surface, Theme.secondary), button.highlighted)
                    size: 19
                    source: Theme.image(button.modelData.icon)
                }
                Tappable {
                    onTapped: panel.page.tapTab(button.index)
                }
            }
        }
    }
}
