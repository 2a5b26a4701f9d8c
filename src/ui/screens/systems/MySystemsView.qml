import QtQuick
import Lanternbay

Item {
    id: view

    required property MySystems page

    // The current system's colours light the page from below. An OLED screen stays black.
    Rectangle {
        id: glow

        property color tone: view.page.count > 0 ? view.page.current.color1 : Theme.page

        anchors.fill: parent
        visible: !Theme.oled && !view.page.launching

        gradient: Gradient {
            GradientStop {
                color: Theme.page
                position: 0.05
            }
            GradientStop {
                color: Theme.mix(Theme.page, glow.tone, 0.2)
                position: 1
            }
        }
        // Where nothing else lies over it, the software renderer's quick path would step along the
        // gradient rounding otherwise than on the tiles beside, in blocks fixed on the screen.
        ExactTiles {
            anchors.fill: parent
        }
        Behavior on tone  {
            ColorAnimation {
                duration: 260
            }
        }
    }
    ScreenView {
        anchors.bottom: footer.top
        anchors.top: parent.top
        screen: view.page.layout
        visible: view.page.count > 0 && !view.page.launching
        width: parent.width
    }
    // Made only when it shows: hidden, it would still load its font before the first frame.
    Repeater {
        model: view.page.count === 0 ? 1 : 0

        Label {
            anchors.centerIn: parent
            size: 20
            text: qsTrId("no_systems_found")
        }
    }
    SystemsGridFooter {
        id: footer

        anchors.bottom: parent.bottom
        folderName: view.page.current.folderName
        isRecentGame: view.page.current.isRecentGame
        name: view.page.current.name
        romCount: view.page.current.romCount
        visible: view.page.count > 0
        width: parent.width

        onEnter: {
            Sfx.enter();
            view.page.open();
        }
        onSettings: {
            Sfx.enter();
            view.page.openSettings();
        }
    }
}
