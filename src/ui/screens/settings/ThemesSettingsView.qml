pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

SettingsCardGrid {
    id: view

    required property ThemesSettingsContent page

    gridPage: page
    showsCards: !page.loading && !page.downloading
    subtitle: qsTrId("lux_themes_subtitle")
    title: qsTrId("lux_themes")

    delegate: ThemeCard {
        id: card

        required property bool ai

        gridPage: view.page
        width: view.cellWidth

        Rectangle {
            anchors.fill: parent
            color: Theme.surface
            radius: card.contentRadius

            Icon {
                anchors.centerIn: parent
                color: Theme.alpha(Theme.onSurface, 0.2)
                name: card.index === 0 ? "block" : "image"
                size: 28
            }
        }
        Picture {
            anchors.fill: parent
            fillMode: Picture.Cover
            objectName: "preview_" + card.index
            radius: card.contentRadius
            source: card.preview

            onStatusChanged: {
                if (failed && source !== "")
                    view.page.logFailedPreview(card.index);
            }
        }
        Badge {
            border.color: Theme.alpha("white", 0.25)
            color: Theme.alpha("black", 0.62)
            height: 14 * Theme.u
            size: 8
            text: "AI"
            textColor: "white"
            visible: card.ai
            width: 22 * Theme.u
            x: 4 * Theme.u
            y: x
        }
    }

    // Without the list of packs, "None" stands alone.
    EmptyState {
        anchors.centerIn: parent
        icon: view.page.hasRepository ? "cloud_off" : "wallpaper"
        text: view.page.hasRepository ? qsTrId("lux_themes_error") : qsTrId("lux_themes_unavailable")
        visible: view.showsCards && view.count === 1
    }
    Column {
        anchors.centerIn: parent
        spacing: 12 * Theme.u
        visible: !view.showsCards

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 24
            visible: !view.page.downloading
        }
        ProgressRing {
            anchors.horizontalCenter: parent.horizontalCenter
            value: view.page.downloadProgress
            visible: view.page.downloading
        }
        Label {
            horizontalAlignment: Text.AlignHCenter
            text: view.page.downloading ? qsTrId("lux_themes_downloading") : qsTrId("lux_themes_loading")
            width: view.width
        }
    }
}
