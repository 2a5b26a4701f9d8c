pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    // Whether the page is drawn translucent, as it fades in or out over another.
    readonly property bool fading: {
        let opacity = 1;
        for (let item = view; item; item = item.parent)
            opacity *= item.opacity;
        return opacity < 1;
    }
    readonly property GameListModel games: page.list.games
    required property GamesCarousel page

    // Above and below this band the gradient is the page's opaque colour, which the window is cleared to:
    // nothing is drawn there, so neither the backdrop's pixels nor the gradient's are paid for where they
    // cannot be seen. The band is whole pixels wide, so that each pixel in it is drawn as before.
    Item {
        id: backdropBand

        clip: true
        height: Math.ceil(view.height * 0.86) - y
        width: view.width
        y: Math.floor(view.height * 0.04)

        Picture {
            id: backdrop

            blur: 24 * Theme.u
            fillMode: Picture.Cover
            height: view.height
            keepPrevious: true
            opacity: 0.5
            source: view.page.backdrop
            width: view.width
            y: -backdropBand.y
        }

        // The backdrop gives way to the page's colour where the texts are. Without a picture it would
        // lay the page's colour over itself, which changes nothing on the screen but the cost of a
        // frame; while the page fades, what lies under it shows through and the gradient covers it.
        Rectangle {
            height: view.height
            visible: backdrop.ready || view.fading
            width: view.width
            y: -backdropBand.y

            gradient: Gradient {
                GradientStop {
                    color: Theme.page
                    position: 0.04
                }
                GradientStop {
                    color: Theme.alpha(Theme.page, 0)
                    position: 0.4
                }
                GradientStop {
                    color: Theme.page
                    position: 0.86
                }
            }
        }
    }
    Label {
        anchors.centerIn: parent
        text: "No games"
        visible: view.games.count === 0
    }
    GameCardsHeader {
        id: header

        page: view.page
        viewIcon: "view_carousel"
        width: view.width
    }
    NativeCarousel {
        id: carousel

        anchors.bottom: letters.top
        anchors.top: header.bottom
        model: view.games
        objectName: "gamesCarousel"
        selectedIndex: view.games.selectedIndex
        width: view.width

        delegate: CarouselPage {
            id: slide

            readonly property bool centred: index === view.games.selectedIndex
            required property var model

            objectName: "card_" + index

            GameCard {
                anchors.fill: parent
                anchors.margins: 5 * Theme.u
                faded: slide.opacity < 1
                fanartStyle: view.page.fanartStyle
                model: slide.model
                large: true
                shadow.blur: (slide.centred ? 12 : 6) * Theme.u
                shadow.color: Theme.alpha("black", slide.centred ? 0.6 : 0.3)
            }
            // Not a TapHandler: the view takes a card that goes out of reach off the window before it deletes
            // it, and a TapHandler let go in between warns as it unhooks itself from the window it no longer has.
            Tappable {
                enabled: !slide.centred

                onTapped: view.page.tap(slide.index)
            }
        }

        onDraggingChanged: {
            if (dragging)
                view.page.beginSwipe();
        }
        onPageChanged: (index, manual) => {
            if (manual)
                view.page.swipeTo(index);
        }
    }
    MouseArea {
        acceptedButtons: Qt.NoButton
        anchors.fill: carousel

        onWheel: wheel => view.page.turnWheel(wheel.angleDelta)
    }
    Connections {
        function onSelectionImposed() {
            carousel.jumpToPage(view.games.selectedIndex);
        }

        target: view.page
    }
    LetterBar {
        id: letters

        anchors.bottom: footer.top
        height: 36 * Theme.u
        model: view.page.letters
        selectedIndex: view.page.currentLetter
        width: view.width

        onTapped: entry => view.page.tapLetter(entry)
    }
    GameCardsFooter {
        id: footer

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8 * Theme.u
        page: view.page
        width: view.width
    }
}
