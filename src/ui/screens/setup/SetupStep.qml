import QtQuick
import Lanternbay

// What the current step of the setup shows.
Column {
    id: step

    readonly property real bodySize: !landscape ? 14 : isScan ? 12 : 10
    readonly property color doneColor: Theme.dark ? Theme.green : Theme.darkGreen
    readonly property bool isScan: page.step === SetupWizard.Scan
    readonly property bool isUserData: page.step === SetupWizard.UserData
    required property bool landscape
    required property SetupWizard page
    readonly property real symbolSize: landscape ? 48 : 80

    spacing: (landscape ? 12 : 18) * Theme.u

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.primary
        name: step.isUserData ? "folder_special" : "folder_open"
        size: step.symbolSize
        visible: !step.isScan
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.alpha(Theme.primary, 0.1)
        height: step.symbolSize * Theme.u
        radius: height / 2
        visible: step.isScan
        width: height

        Icon {
            id: outcome

            anchors.centerIn: parent
            color: step.page.scanFailed ? Theme.error : step.doneColor
            name: step.page.scanFailed ? "error" : "check_circle"
            size: step.landscape ? 24 : 48
            visible: step.page.scanCompleted || step.page.scanFailed
        }
        Spinner {
            anchors.centerIn: parent
            size: outcome.size
            thickness: 3
            visible: !outcome.visible
        }
    }
    CenteredText {
        color: Theme.onBackground
        font.bold: true
        size: !step.landscape ? 24 : step.isScan ? 16 : 14
        text: step.page.heading
    }
    CenteredText {
        color: Theme.alpha(Theme.onBackground, 0.7)
        lineHeight: 1.3
        size: step.bodySize
        text: step.page.body
        visible: text !== ""
    }
    SetupNote {
        accent: Theme.primary
        font.family: "monospace"
        icon: "folder"
        maximumLineCount: 3
        size: 11
        text: step.page.userDataPath
        textColor: Theme.alpha(Theme.onBackground, 0.85)
        visible: step.isUserData
        width: parent.width
    }
    Button {
        anchors.horizontalCenter: parent.horizontalCenter
        busy: step.page.selectingUserData
        enabled: !busy
        kind: Button.Outlined
        objectName: "select_user_data"
        size: step.bodySize
        text: qsTrId("select_user_data_folder")
        visible: step.isUserData

        onTapped: step.page.selectUserDataLocation()
    }
    Column {
        spacing: 8 * Theme.u
        visible: step.isScan && step.page.showsProgress
        width: parent.width

        ProgressBar {
            color: Theme.alpha(Theme.primary, 0.1)
            height: 8 * Theme.u
            value: step.page.scanProgress
            width: parent.width
        }
        Label {
            color: Theme.alpha(Theme.onBackground, 0.6)
            size: step.bodySize - 2
            text: step.page.scannedText
            width: parent.width

            Label {
                anchors.right: parent.right
                color: Theme.primary
                font.bold: true
                size: step.bodySize - 2
                text: Theme.percent(step.page.scanProgress)
            }
        }
    }
    SetupNote {
        accent: Theme.green
        icon: "check_circle"
        iconSize: step.landscape ? 20 : 24
        size: step.bodySize
        text: step.page.resultText
        textColor: Theme.dark ? step.doneColor : Qt.darker(step.doneColor, 1.4)
        visible: step.isScan && step.page.scanCompleted && step.page.problem === ""
        width: parent.width
    }
    SetupNote {
        accent: Theme.error
        icon: "error"
        maximumLineCount: 5
        objectName: "setup_problem"
        size: step.bodySize
        text: step.page.problem
        textColor: Theme.onBackground
        visible: text !== ""
        width: parent.width
    }
}
