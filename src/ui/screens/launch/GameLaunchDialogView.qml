import QtQuick
import Lanternbay

// Nothing here moves: the dialog stays open, behind the emulator, for as long as the game runs.
DialogFrame {
    id: view

    required property GameLaunchDialog page

    cardWidth: 320
    padding: 24

    Item {
        height: 100 * Theme.u
        width: view.contentWidth

        Picture {
            id: wheel

            anchors.fill: parent
            objectName: "launchWheel"
            source: view.page.wheel
        }
        Picture {
            id: logo

            anchors.fill: parent
            source: wheel.failed ? view.page.systemLogo : ""
        }
        Icon {
            anchors.centerIn: parent
            color: Theme.alpha(Theme.onSurface, 0.5)
            name: "sports_esports"
            size: 40
            visible: wheel.failed && logo.failed
        }
    }
    Label {
        font.weight: Font.DemiBold
        fontSizeMode: Text.HorizontalFit
        horizontalAlignment: Text.AlignHCenter
        size: 24
        text: view.page.statusText
        width: view.contentWidth
    }
    CenteredText {
        color: Theme.onSurfaceVariant
        maximumLineCount: 2
        size: 16
        text: view.page.gameName
        width: view.contentWidth
    }
    CenteredText {
        color: Theme.legible(Theme.orange, Theme.surface)
        maximumLineCount: 4
        objectName: "launchSavesNote"
        size: 14
        text: view.page.savesNote
        visible: text !== ""
        width: view.contentWidth
    }
}
