import QtQuick
import Lanternbay

DetailsPanel {
    id: view

    readonly property bool isScraped: page.card.hasDescription && !page.card.scrape.isRunning
    required property GameDetailsGameInfoTab page

    icon: "info"
    title: qsTrId("game_info")

    headerItems: [
        InfoPill {
            icon: "business"
            maximumWidth: view.headerRoom * 0.55
            text: view.isScraped ? view.page.developer : ""
        },
        InfoPill {
            icon: "group"
            maximumWidth: view.headerRoom * 0.2
            text: view.isScraped ? view.page.players : ""
        },
        InfoPill {
            icon: "calendar_today"
            maximumWidth: view.headerRoom * 0.22
            text: view.isScraped ? view.page.year : ""
        }
    ]

    Item {
        anchors.fill: parent
        anchors.margins: 4 * Theme.u
        visible: view.isScraped

        ScrollingDescriptionText {
            height: parent.height
            objectName: "card_description"
            text: view.page.description
            width: parent.width * 0.4 - 12 * Theme.u
        }
        GameMediaPreview {
            anchors.right: parent.right
            height: parent.height
            tab: view.page
            width: parent.width * 0.6
        }
    }
    Column {
        anchors.centerIn: parent
        spacing: 8 * Theme.u
        visible: !view.isScraped
        width: Math.min(parent.width, 320 * Theme.u)

        IconTile {
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.alpha(accent, 0.14)
            icon: view.page.card.scrape.isRunning ? "" : "image_search"
            iconSize: 34
            radius: height / 2
            size: 64

            Spinner {
                anchors.centerIn: parent
                visible: view.page.card.scrape.isRunning
            }
        }
        Label {
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            size: 16
            text: view.page.card.scrape.isRunning ? qsTrId("scraping_game_data") : qsTrId("incomplete_metadata")
            topPadding: 4 * Theme.u
            width: parent.width
        }
        ProgressBar {
            anchors.horizontalCenter: parent.horizontalCenter
            value: view.page.card.scrape.progress
            visible: view.page.card.scrape.isRunning
            width: 220 * Theme.u
        }
        CenteredText {
            color: Theme.onSurfaceVariant
            size: 11
            text: view.page.card.scrape.isRunning ? view.page.card.scrape.status : qsTrId("scrape_to_download")
        }
        CenteredText {
            color: Theme.legible(Theme.error, Theme.surface)
            font.italic: true
            size: 11
            text: qsTrId("login_to_scrape")
            visible: !view.page.card.scrape.isRunning && !view.page.hasScraperAccount
        }
    }
}
