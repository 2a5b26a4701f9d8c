pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property MySystemsCarousel page

    Item {
        anchors.bottom: strip.top
        anchors.top: parent.top
        anchors.topMargin: 42 * Theme.u
        width: parent.width

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: view.page.pullProgress < 1 ? Theme.onSurfaceVariant : Theme.primary
            name: "refresh"
            opacity: view.page.pullProgress
            rotation: 360 * view.page.pullProgress
            size: 26
            y: (view.page.pullOffset - height) / 2 + 4 * Theme.u
        }
        NativeCarousel {
            id: carousel

            height: parent.height
            model: view.page.browser.cards
            objectName: "systemsCarousel"
            selectedIndex: view.page.browser.selectedIndex
            width: parent.width
            y: view.page.pullOffset

            delegate: CarouselPage {
                id: slide

                required property var card

                SystemCardBackground {
                    id: face

                    anchors.fill: parent
                    anchors.margins: 5 * Theme.u
                    card: slide.card
                    objectName: "card_" + slide.card.folderName
                    radius: 32 * Theme.u

                    Shadow {
                        blur: 5 * Theme.u
                        color: Theme.alpha("black", 0.5)
                        offsetX: 2 * Theme.u
                        radius: face.radius
                    }
                    SystemCardLogo {
                        anchors.fill: parent
                        atFoot: face.showsRecord
                        card: slide.card
                    }
                    RecentBadge {
                        anchors.margins: 20 * Theme.u
                        visible: slide.card.isRecentGame
                    }
                    Tappable {
                        onTapped: view.page.pointAt(slide.index)
                    }
                }
            }

            onPageChanged: (index, manual) => {
                if (manual)
                    view.page.pointAt(index);
            }
        }
        DragHandler {
            property real lastY: 0

            target: null
            xAxis.enabled: false

            onActiveChanged: {
                lastY = centroid.scenePressPosition.y;
                if (!active)
                    view.page.releasePull();
            }
            onCanceled: view.page.cancelPull()
            onTranslationChanged: {
                if (active)
                    view.page.pull(centroid.scenePosition.y - lastY);
                lastY = centroid.scenePosition.y;
            }
        }
    }
    SystemNameStrip {
        id: strip

        anchors.bottom: parent.bottom
        browser: view.page.browser
        position: carousel.position
        width: parent.width

        onTapped: index => view.page.pointAt(index)
    }
}
