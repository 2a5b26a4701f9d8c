import QtQuick
import Lanternbay

Item {
    id: view

    required property SystemGamesList page

    GameListLayout {
        anchors.fill: parent
        page: view.page
        visible: view.page.content === SystemGamesList.List
    }
    ScreenView {
        anchors.fill: parent
        screen: view.page.fullPanel
    }
    Loader {
        active: view.page.content === SystemGamesList.Loading && !view.page.preparing
        anchors.centerIn: parent
        source: "LoadingGamesPanel.qml"
    }
    LetterBadge {
        anchors.centerIn: parent
        letter: view.page.pace.letter
        shown: view.page.pace.fast
    }

    // Takes the pointer while the page holds it, which lasts beyond the random game dialog's own barrier,
    // and the wheel for as long as the page holds that.
    MouseArea {
        acceptedButtons: view.page.pointerHeld ? Qt.AllButtons : Qt.NoButton
        anchors.fill: parent
        enabled: view.page.wheelHeld
        hoverEnabled: view.page.pointerHeld

        onWheel: view.page.ignoreHeldWheel()
    }
}
