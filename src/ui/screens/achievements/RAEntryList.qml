pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The dashboard's list of games or of awards.
ListView {
    id: list

    property color accent: Theme.primary
    // -1 while the focus is elsewhere.
    property int focusedRow: -1
    property string icon: "emoji_events"
    property real rowHeight: 48 * Theme.u

    signal rowTapped(int row)

    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: 0
    clip: true

    delegate: RAEntryRow {
        id: row

        required property int index

        accent: list.accent
        height: list.rowHeight
        icon: list.icon
        width: list.width

        Rectangle {
            anchors.fill: parent
            border.color: Theme.primary
            border.width: 1.5 * Theme.u
            color: Theme.alpha(Theme.primary, 0.12)
            radius: 9 * Theme.u
            visible: row.index === list.focusedRow
            z: -1
        }
        Tappable {
            onTapped: list.rowTapped(row.index)
        }
    }

    onFocusedRowChanged: {
        if (focusedRow >= 0)
            positionViewAtIndex(focusedRow, ListView.Contain);
    }
}
