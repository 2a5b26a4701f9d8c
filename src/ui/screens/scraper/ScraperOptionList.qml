import QtQuick
import Lanternbay

// An option page: a heading over rows that keep the focused one in view.
Item {
    id: options

    property alias delegate: list.delegate
    // -1 for none.
    property int focusedRow: -1
    property alias model: list.model
    property alias subtitle: heading.subtitle
    property alias title: heading.title

    SettingsTitle {
        id: heading

        width: options.width
    }
    ListView {
        id: list

        anchors.fill: parent
        anchors.topMargin: heading.height + 12 * Theme.u
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        clip: true
        currentIndex: Math.max(0, options.focusedRow)
        highlightMoveDuration: 200
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: height / 2 - 30 * Theme.u
        preferredHighlightEnd: height / 2 + 30 * Theme.u
        spacing: 6 * Theme.u
    }
}
