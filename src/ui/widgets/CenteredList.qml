import QtQuick
import Lanternbay

// A list that keeps its selected row in the middle, as far as its ends allow.
ListView {
    id: list

    readonly property bool horizontal: orientation === ListView.Horizontal
    // How far beyond the edges rows exist, and so can be glided to.
    property int rowsKeptWithin: 160 * Theme.u
    property int scrollDuration: 360
    property int scrollEasing: Easing.InOutQuad
    property int selectedIndex: -1

    // The offset that centres a row which exists.
    function offsetOf(row: Item): real {
        const origin = horizontal ? originX : originY;
        const spare = horizontal ? contentWidth - width : contentHeight - height;
        const centred = horizontal ? row.x + (row.width - width) / 2 : row.y + (row.height - height) / 2;
        const least = origin - (horizontal ? leftMargin : topMargin);
        return Math.max(least, Math.min(centred, origin + spare + (horizontal ? rightMargin : bottomMargin)));
    }
    function jumpToSelected() {
        glide.stop();
        if (selectedIndex < 0 || selectedIndex >= count)
            return;
        if (!itemAtIndex(selectedIndex))
            positionViewAtIndex(selectedIndex, ListView.Center);
        const row = itemAtIndex(selectedIndex);
        if (row)
            list[glide.property] = offsetOf(row);
    }
    function jumpOnceLaidOut() {
        Qt.callLater(list.layOutAndJump); // qmllint disable type
    }
    function layOutAndJump() {
        forceLayout();
        jumpToSelected();
    }
    function scrollToSelected() {
        forceLayout();
        const row = itemAtIndex(selectedIndex);
        // Gliding to a far row would build every row on the way.
        if (!row || !visible) {
            jumpToSelected();
            return;
        }
        // Easing in again at each step of a held direction would let the selection run out of sight.
        glide.easing.type = glide.running ? Easing.OutQuart : scrollEasing;
        glide.stop();
        cancelFlick();
        glide.to = offsetOf(row);
        glide.start();
    }

    boundsBehavior: Flickable.StopAtBounds
    // A cached row is built in the background, and Qt warns when the model shrinks meanwhile.
    cacheBuffer: 0
    clip: true
    currentIndex: -1
    displayMarginBeginning: rowsKeptWithin
    displayMarginEnd: rowsKeptWithin
    keyNavigationEnabled: false

    Component.onCompleted: jumpOnceLaidOut()
    onCountChanged: jumpOnceLaidOut()
    onHeightChanged: jumpOnceLaidOut()
    // A new model makes its first row current, and the view would follow that one.
    onModelChanged: currentIndex = -1
    onMovementStarted: glide.stop()
    onSelectedIndexChanged: scrollToSelected()
    onWidthChanged: jumpOnceLaidOut()

    Connections {
        function onModelReset() {
            list.jumpOnceLaidOut();
        }
        function onRowsMoved() {
            list.jumpOnceLaidOut();
        }

        ignoreUnknownSignals: true
        target: list.model && list.model.modelReset ? list.model : null
    }
    NumberAnimation {
        id: glide

        duration: list.scrollDuration
        property: list.horizontal ? "contentX" : "contentY"
        target: list

        // The list's length is an estimate until its ends have been seen.
        onFinished: list.jumpToSelected()
    }
}
