pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// One game in the grid or the carousel. Fan art fills the card; box art keeps its proportions inside it.
Item {
    id: card

    required property bool fanartStyle
    // A row of GameListModel. Only the pictures that the style shows are looked for.
    // It becomes null a moment before the card goes.
    required property var model
    // Drawn under an opacity below 1, as the carousel's side pages are.
    property bool faded: false
    // The carousel's measurements, in place of the grid's.
    property bool large: false
    readonly property real radius: 12 * Theme.u
    readonly property bool scraping: model ? model.isScraping : false
    property alias shadow: shadow

    PixelRectangle {
        id: placeholder

        anchors.fill: parent
        borderColor: Theme.alpha(Theme.onSurface, 0.08)
        color: card.fanartStyle ? Theme.surfaceContainerHighest : Theme.surface
        // The grid's cards rest on whole pixels; the carousel's move and scale by fractions.
        pixelSides: !card.large && !card.faded
        radius: card.radius
        visible: art.failed || (art.loading && !card.large)

        // Faded, its plain fill would blend on the software renderer's quick path wherever it covers whole
        // tiles, rounding otherwise than on the tiles of its text and edges: blocks of another shade. Over
        // a picture the same rounding does not show.
        ExactTiles {
            anchors.fill: parent
            visible: card.faded
        }
        Repeater {
            model: art.failed ? 1 : 0

            Column {
                anchors.centerIn: placeholder
                anchors.verticalCenterOffset: wheel.ready ? -wheel.height / 3 : 0
                objectName: "cardPlaceholder"
                spacing: 4 * Theme.u
                width: card.width - (card.large ? 40 : 12) * Theme.u

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    color: Theme.alpha(Theme.onSurface, 0.4)
                    name: "sports_esports"
                    size: card.large ? 64 : Math.min(40, 0.3 * Math.min(card.width, card.height) / Theme.u)
                }
                CenteredText {
                    color: Theme.onSurface
                    maximumLineCount: card.large ? 3 : 2
                    size: card.large ? 18 : 10
                    text: card.model ? card.model.title : ""
                }
            }
        }
    }
    Picture {
        id: art

        anchors.fill: parent
        fadeDuration: 200
        fillMode: card.fanartStyle ? Picture.Cover : Picture.Contain
        objectName: "cardArt"
        // The grid's cards rest on whole pixels; the carousel's move and scale by fractions.
        pixelCopy: !card.large
        radius: card.radius
        source: !card.model ? "" : card.fanartStyle ? card.model.fanart || card.model.screenshot : card.model.boxArt
    }

    // The part of the card that is drawn on.
    Item {
        id: face

        readonly property rect area: art.ready ? art.paintedRect : Qt.rect(0, 0, card.width, card.height)

        height: area.height
        visible: !art.loading
        width: area.width
        x: area.x
        y: area.y

        Shadow {
            id: shadow

            blur: 2 * Theme.u
            color: Theme.alpha("black", 0.25)
            offsetX: card.large ? 0 : 2 * Theme.u
            // The grid's cards rest on whole pixels; the carousel's move and scale by fractions.
            pixelSides: !card.large
            radius: card.radius
        }
        Rectangle {
            anchors.fill: parent
            radius: card.radius
            visible: card.fanartStyle && art.ready

            gradient: Gradient {
                GradientStop {
                    color: "transparent"
                    position: card.large ? 0.4 : 0.5
                }
                GradientStop {
                    color: Theme.alpha("black", card.large ? 0.6 : 0.5)
                    position: card.large ? 0.7 : 0.75
                }
                GradientStop {
                    color: Theme.alpha("black", card.large ? 0.9 : 0.85)
                    position: 1
                }
            }
        }
        Picture {
            id: wheel

            alignY: 1
            height: 0.36 * card.height
            source: card.model && card.fanartStyle ? card.model.wheel : ""
            width: card.width - 2 * x
            x: card.large ? 48 * Theme.u : Math.min(16 * Theme.u, 0.1 * card.width)
            y: card.height - height - ((card.large ? 20 : 9) + (card.scraping ? 12 : 0)) * Theme.u
        }
        IconTile {
            accent: Theme.redAccent
            color: Theme.alpha("black", 0.45)
            icon: "favorite"
            iconSize: card.large ? 19 : 13
            objectName: "favoriteBadge"
            radius: height / 2
            size: card.large ? 32 : 22
            visible: card.model ? card.model.isFavorite : false
            x: face.width - width - y
            y: (card.large ? 8 : 6) * Theme.u
        }
        Repeater {
            model: card.scraping ? 1 : 0

            ScrapeStrip {
                height: (card.large ? 24 : 20) * Theme.u
                progress: card.model ? card.model.scrapeProgress : 0
                radius: card.radius
                width: face.width
                y: face.height - height
            }
        }
    }
}
