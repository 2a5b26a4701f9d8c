import QtQuick
import Lanternbay

// Names the selected app.
CoreFooter {
    id: footer

    property string appName

    signal back
    signal launch

    controls: [
        GamepadControl {
            backgroundColor: Theme.tertiary
            button: "B"
            label: qsTrId("hint_back")

            onTapped: footer.back()
        },
        GamepadControl {
            backgroundColor: Theme.play
            button: "A"
            label: qsTrId("launch")

            onTapped: footer.launch()
        }
    ]

    Label {
        anchors.verticalCenter: parent.verticalCenter
        font.bold: true
        size: 14
        text: footer.appName.toUpperCase()
        width: footer.contentWidth
    }
}
