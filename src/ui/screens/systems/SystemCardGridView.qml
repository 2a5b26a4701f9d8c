pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    readonly property real gap: 6 * Theme.u
    required property SystemCardGrid page
    // From one cell to the next. Cells are square, unless the first card would then be taller than the view.
    readonly property real pitchX: (width - gap) / page.columns
    // By the height that the scroller's anchors give it, which is known before they are applied: the cards,
    // made before then, have their size from the start and lay their texts out once, in the fonts they show.
    readonly property real pitchY: Math.min(pitchX, (height - Theme.headerHeight) / placeOf(0).height)
    readonly property var places: page.places
    readonly property rect selectedPlace: placeOf(page.browser.selectedIndex)

    function selectedCentre(): real {
        return (selectedPlace.y + selectedPlace.height / 2) * pitchY - gap / 2;
    }
    function jumpToSelection() {
        scroll.stop();
        scroller.contentY = scroll.offsetOf(selectedCentre());
    }
    function placeOf(index: int): rect {
        return places[index] || Qt.rect(0, 0, 1, 1);
    }

    onSelectedPlaceChanged: scroll.centreOn(selectedCentre())

    ScrollGlide {
        id: scroll

        duration: view.page.fast ? 180 : 360
        easing.type: Easing.OutQuart
        view: scroller
    }
    Flickable {
        id: scroller

        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        contentHeight: view.page.rows * view.pitchY
        flickableDirection: Flickable.VerticalFlick

        onContentHeightChanged: view.jumpToSelection()
        onHeightChanged: view.jumpToSelection()
        onMovementStarted: scroll.stop()

        Repeater {
            model: view.page.browser.cards

            SystemCard {
                required property int index
                readonly property rect place: view.placeOf(index)

                height: place.height * view.pitchY - view.gap
                isSelected: index === view.page.browser.selectedIndex
                visible: y + height > scroller.contentY - view.gap && y < scroller.contentY + scroller.height
                width: place.width * view.pitchX - view.gap
                x: place.x * view.pitchX + view.gap
                y: place.y * view.pitchY

                onTapped: view.page.tap(index)
            }
        }
        Rectangle {
            id: frame

            // In cells, so that it slides between cards but keeps up with a resized window.
            property rect place: view.selectedPlace

            border.color: Theme.secondary
            border.width: 4 * Theme.u
            color: "transparent"
            height: place.height * view.pitchY - view.gap
            objectName: "selectionFrame"
            radius: 14 * Theme.u
            width: place.width * view.pitchX - view.gap
            x: place.x * view.pitchX + view.gap
            y: place.y * view.pitchY

            Behavior on place  {
                PropertyAnimation {
                    duration: view.page.fast ? 120 : 300
                    easing.type: Easing.OutQuart
                }
            }

            // Sets the frame off from a card of its own colour.
            Rectangle {
                anchors.fill: parent
                anchors.margins: frame.border.width - 0.5
                border.color: Theme.page
                border.width: 2 * Theme.u
                color: "transparent"
                radius: frame.radius - anchors.margins
            }
        }
    }
}
