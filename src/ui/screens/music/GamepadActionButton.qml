import QtQuick
import Lanternbay

// A button of the now-playing panel: the pad button that does the same, then a label or an icon.
Rectangle {
    id: button

    property color highlightColor: Theme.primary
    property bool highlighted: false
    property string icon
    // Below "assets/images".
    required property string image
    readonly property color ink: highlighted ? highlightColor : Theme.onSurface
    property string label
    property bool primary: false
    required property string tooltip
    readonly property real zoom: primary ? 1.3 : 1

    signal tapped

    anchors.verticalCenter: parent.verticalCenter
    border.color: highlighted ? ink : Theme.alpha(Theme.onSurface, 0.4)
    color: Theme.alpha(Theme.page, pointer.containsMouse ? 1 : Theme.dark ? 0.5 : 0.92)
    height: 26 * zoom * Theme.u
    radius: 8 * Theme.u
    width: content.width + 14 * zoom * Theme.u

    Row {
        id: content

        anchors.centerIn: parent
        spacing: 4 * button.zoom * Theme.u

        TintedImage {
            size: 16 * button.zoom
            source: Theme.image(button.image)
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            color: button.ink
            font.bold: true
            size: 11 * button.zoom
            text: button.label
            visible: button.label !== ""
        }
        Icon {
            color: button.ink
            name: button.icon
            size: 16 * button.zoom
            visible: button.label === ""
        }
    }
    Tappable {
        id: pointer

        onExited: tip.pointedAt = false
        onHovered: tip.pointedAt = true
        onTapped: {
            tip.pointedAt = false;
            Sfx.nav();
            button.tapped();
        }
    }
    Tooltip {
        id: tip

        anchors.bottom: parent.top
        anchors.bottomMargin: 4 * Theme.u
        anchors.horizontalCenter: parent.horizontalCenter
        text: button.tooltip
    }
}
