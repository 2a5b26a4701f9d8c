pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property GamesGrid page

    GameCardsHeader {
        id: header

        page: view.page
        viewIcon: "grid_view"
        width: view.width
    }
    GridScroller {
        id: scroller

        anchors.bottom: footer.top
        anchors.top: header.bottom
        grid: view.page
        interactive: !fingers.pinching
        width: view.width

        Repeater {
            model: view.page.cards

            GameCard {
                id: card

                required property int gameRow
                required property rect place

                fanartStyle: view.page.fanartStyle
                height: Math.round(place.height)
                objectName: "card_" + gameRow
                width: Math.round(place.width)
                x: Math.round(place.x)
                y: Math.round(place.y)

                Tappable {
                    onTapped: view.page.tap(card.gameRow)
                }
            }
        }
    }

    // It only watches, so that taps and drags still reach the cards.
    Item {
        id: fingers

        readonly property real distance: Math.hypot(first.point.position.x - second.point.position.x, first.point.position.y - second.point.position.y)
        readonly property bool pinching: first.active && second.active

        function report() {
            if (pinching)
                view.page.pinch(distance);
        }

        anchors.fill: scroller

        // Once both fingers of an event have moved.
        onDistanceChanged: Qt.callLater(fingers.report) // qmllint disable type
        onPinchingChanged: view.page.endPinch()

        PointHandler {
            id: first

            acceptedDevices: PointerDevice.TouchScreen
        }
        PointHandler {
            id: second

            acceptedDevices: PointerDevice.TouchScreen
        }
    }
    Rectangle {
        anchors.centerIn: scroller
        color: Theme.alpha(Theme.primary, 0.9)
        height: 60 * Theme.u
        opacity: visible ? 1 : 0
        radius: height / 2
        visible: view.page.sizeLabel !== ""
        width: 104 * Theme.u

        Behavior on opacity  {
            NumberAnimation {
                duration: 200
            }
        }

        Label {
            anchors.centerIn: parent
            color: Theme.readable(Theme.onPrimary, Theme.primary)
            font.weight: Font.Black
            objectName: "cardSizeLabel"
            size: 32
            text: view.page.sizeLabel
        }
    }
    ListMessage {
        anchors.centerIn: parent
        icon: "sports_esports"
        title: qsTrId("select_a_game")
        visible: view.page.list.games.count === 0
    }
    GameCardsFooter {
        id: footer

        anchors.bottom: parent.bottom
        page: view.page
        width: view.width
    }
}
