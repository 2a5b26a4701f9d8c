import QtQuick
import Lanternbay

// The logo, the greeting, and how far the setup has come.
Column {
    id: welcome

    required property bool landscape
    required property int step

    spacing: 6 * Theme.u

    Picture {
        anchors.horizontalCenter: parent.horizontalCenter
        height: (welcome.landscape ? 64 : 120) * Theme.u
        source: Theme.image("logo_transparent.png")
        width: height
    }
    CenteredText {
        color: Theme.onBackground
        font.bold: true
        size: welcome.landscape ? 14 : 28
        text: qsTrId("welcome_lanternbay")
        topPadding: 6 * Theme.u
    }
    CenteredText {
        bottomPadding: 20 * Theme.u
        color: Theme.alpha(Theme.onBackground, 0.7)
        size: welcome.landscape ? 10 : 16
        text: qsTrId("lets_get_setup")
    }
    SetupStepIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        step: welcome.step
        vertical: welcome.landscape
    }
}
