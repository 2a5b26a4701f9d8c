import QtQuick
import Lanternbay

// Rows of one height over a bar that slides to the selected one, which is kept in the middle.
Item {
    id: list

    property alias delegate: rows.delegate
    // Shortens the animations, for a run through the list.
    property bool fast: false
    required property GameListModel games
    // Where the bar is, in rows.
    property real position: 0
    readonly property real rowHeight: Math.round(26 * Theme.u)
    readonly property int selectedIndex: games.selectedIndex

    // From the other end of a long list the bar would be out of sight for most of its way.
    function slideToSelection() {
        const reach = height / rowHeight;
        slide.stop();
        slide.from = Math.max(selectedIndex - reach, Math.min(position, selectedIndex + reach));
        slide.to = selectedIndex;
        slide.start();
    }

    clip: true
    objectName: "titleList"

    Component.onCompleted: {
        slide.stop();
        position = selectedIndex;
    }
    onSelectedIndexChanged: slideToSelection()

    NumberAnimation {
        id: slide

        duration: !list.visible ? 0 : list.fast ? 120 : 250
        easing.type: Easing.OutQuart
        property: "position"
        target: list
    }
    Rectangle {
        color: Theme.secondary
        height: list.rowHeight
        objectName: "titleHighlight"
        radius: 8 * Theme.u
        width: rows.width
        x: rows.x
        y: rows.y + rows.originY + list.position * list.rowHeight - rows.contentY
    }
    CenteredList {
        id: rows

        clip: false
        // Enough rows beyond the edges for a step of ten to glide.
        displayMarginBeginning: 3 * list.rowHeight
        displayMarginEnd: displayMarginBeginning
        height: list.height - 2 * y
        model: list.visible ? list.games : null
        scrollDuration: list.fast ? 180 : 360
        scrollEasing: Easing.OutQuart
        selectedIndex: list.selectedIndex
        width: list.width - x
        x: 8 * Theme.u
        y: 2 * Theme.u
    }
}
