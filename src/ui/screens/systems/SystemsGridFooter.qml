import QtQuick
import Lanternbay

// Names the selected card of the systems tab: a system, or the game played last.
CoreFooter {
    id: footer

    property string folderName
    property bool isRecentGame: false
    property string name
    property int romCount: 0

    signal enter
    signal settings

    controls: [
        GamepadControl {
            backgroundColor: Theme.tertiary
            button: "Menu"
            label: qsTrId("settings")
            objectName: "footerSettings"
            visible: !footer.isRecentGame

            onTapped: footer.settings()
        },
        GamepadControl {
            backgroundColor: Theme.success
            button: "A"
            label: footer.isRecentGame ? qsTrId("play") : qsTrId("enter")
            objectName: "footerEnter"

            onTapped: footer.enter()
        }
    ]

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.primary
        height: 26 * Theme.u
        radius: height / 2
        visible: footer.name !== ""
        width: title.x + title.width + title.trailing

        Label {
            id: title

            readonly property real trailing: footer.isRecentGame ? x : count.width + 12 * Theme.u

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onPrimary
            font.bold: true
            text: footer.isRecentGame ? qsTrId("last_played") + ": " + footer.name : footer.name
            width: Math.min(Math.ceil(implicitWidth), footer.contentWidth - x - trailing)
            x: 12 * Theme.u
        }
        Badge {
            id: count

            anchors.right: parent.right
            anchors.rightMargin: 4 * Theme.u
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.surface
            height: 18 * Theme.u
            size: 10
            text: footer.romCount + " " + (footer.folderName === "android" ? qsTrId("apps") : footer.folderName === "music" ? qsTrId("tracks") : qsTrId("games"))
            textColor: Theme.onSurface
            visible: !footer.isRecentGame
            weight: Font.Normal
            width: textWidth + 16 * Theme.u
        }
    }
}
