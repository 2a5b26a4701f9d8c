import QtQuick
import Lanternbay

// Scrolls a games grid and draws the frame round its selection.
// Both glide by shrinking their distance from the selected card, so they stay with it when measured box art
// moves the rows under them.
Flickable {
    id: scroller

    // Whether the view keeps the selection in its middle; a drag, the wheel or a tap ends that.
    property bool following: true
    required property GamesGrid grid
    property real lag: 0
    readonly property real spacing: 6 * Theme.u
    property rect selected

    function centredOffset(): real {
        return bounded(selected.y + (selected.height - height) / 2);
    }
    function bounded(offset: real): real {
        return Math.max(0, Math.min(offset, contentHeight - height));
    }
    function follow() {
        if (following)
            contentY = bounded(centredOffset() + lag);
    }
    // Only the last stretch of a long way is shown.
    function shortened(way: real): real {
        return Math.max(-height, Math.min(height, way));
    }
    function glideToSelection(reveal: bool) {
        const next = grid.selectedPlace();
        frameGlide.stop();
        frame.gap = Qt.rect(frame.x - next.x, shortened(frame.y - next.y), frame.width - next.width, frame.height - next.height);
        selected = next;
        frameGlide.start();
        scrollGlide.stop();
        following = reveal;
        if (!reveal)
            return;
        cancelFlick();
        lag = shortened(contentY - centredOffset());
        follow();
        scrollGlide.start();
    }
    function reportSize() {
        if (width > 0 && height > 0)
            grid.resize(width, height, spacing);
    }

    boundsBehavior: Flickable.StopAtBounds
    clip: true
    flickableDirection: Flickable.VerticalFlick
    objectName: "gridScroller"
    pixelAligned: true

    Component.onCompleted: reportSize()
    onContentYChanged: grid.scrollTo(contentY)
    onHeightChanged: reportSize()
    onLagChanged: follow()
    onMovementStarted: following = false
    onSpacingChanged: reportSize()
    onWidthChanged: reportSize()

    Connections {
        function onLaidOut(shift: real) {
            const kept = scroller.contentY + shift;
            scroller.selected = scroller.grid.selectedPlace();
            scroller.contentHeight = scroller.grid.contentHeight();
            if (scroller.following)
                scroller.follow();
            else if (shift !== 0)
                scroller.contentY = scroller.bounded(kept);
        }
        function onMoved(reveal: bool) {
            scroller.glideToSelection(reveal);
        }

        target: scroller.grid
    }
    NumberAnimation {
        id: scrollGlide

        duration: scroller.grid.pace.fast ? 220 : 500
        easing.type: Easing.OutQuart
        property: "lag"
        target: scroller
        to: 0
    }
    PropertyAnimation {
        id: frameGlide

        duration: scroller.grid.pace.fast ? 120 : 300
        easing.type: Easing.OutQuart
        property: "gap"
        target: frame
        to: Qt.rect(0, 0, 0, 0)
    }
    Rectangle {
        id: frame

        property rect gap

        border.color: Theme.secondary
        border.width: 4 * Theme.u
        color: "transparent"
        height: Math.round(scroller.selected.height + gap.height)
        objectName: "selectionFrame"
        radius: 12 * Theme.u
        width: Math.round(scroller.selected.width + gap.width)
        x: Math.round(scroller.selected.x + gap.x)
        y: Math.round(scroller.selected.y + gap.y)
        z: 1
    }
}
