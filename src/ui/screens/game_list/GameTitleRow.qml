import QtQuick
import Lanternbay

// One row of a TitleList.
Rectangle {
    id: row

    // Room for marks before the heart and the title, in pixels.
    property real indent: 0
    required property bool isFavorite
    property bool selected: false
    readonly property color textColor: caption.color
    required property string title

    signal tapped

    color: Theme.alpha(Theme.onSurface, selected ? 0 : pointer.emphasis)
    height: Math.round(26 * Theme.u)
    radius: 8 * Theme.u
    width: ListView.view ? ListView.view.width : 0

    Icon {
        id: heart

        anchors.verticalCenter: parent.verticalCenter
        color: row.selected ? caption.color : Theme.redAccent
        name: "favorite"
        size: 11
        visible: row.isFavorite
        x: 8 * Theme.u + row.indent
    }
    MarqueeText {
        id: caption

        color: row.selected ? Theme.readable(Theme.onPrimary, Theme.secondary) : Theme.onSurface
        font.bold: row.selected
        height: row.height
        isSelected: row.selected
        size: 11
        text: row.title
        width: row.width - x - 8 * Theme.u
        x: row.isFavorite ? heart.x + heart.width + 4 * Theme.u : heart.x

        Behavior on color  {
            ColorAnimation {
                duration: 200
                easing.type: Easing.OutQuad
            }
        }
    }
    Tappable {
        id: pointer

        onTapped: row.tapped()
    }
}
