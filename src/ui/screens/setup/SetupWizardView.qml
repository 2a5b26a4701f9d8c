import QtQuick
import Lanternbay

// Two panels side by side in a wide window, one card from top to bottom in a tall one.
Item {
    id: view

    readonly property real gap: 16 * Theme.u
    readonly property bool landscape: width > height
    required property SetupWizard page
    // The two maximum widths follow the window's width alone.
    readonly property real widthUnit: width / 640

    // The panels change only with the step. While they rest they are copied from a texture, so that the
    // main button, whose spinner turns while a folder is picked, is all that is drawn again at each frame.
    RestingLayer {
        anchors.fill: parent
        // The scan's spinner, and the data folder's button while its folder is picked, turn inside it.
        copies: view.page.step !== SetupWizard.Scan && !view.page.selectingUserData

        // The window's own colour, so that the layer is opaque.
        Rectangle {
            anchors.fill: parent
            color: Theme.page
        }
        Rectangle {
            id: welcomePanel

            objectName: "welcomePanel"
            border.color: Theme.alpha(Theme.primary, view.landscape ? 0.1 : 0.2)
            height: view.height - 2 * view.gap
            radius: 16 * Theme.u
            width: view.landscape ? (view.width - 3 * view.gap) * 2 / 5 : Math.min(600 * view.widthUnit, view.width - 2 * view.gap)
            x: view.landscape ? view.gap : (view.width - width) / 2
            y: view.gap

            gradient: Gradient {
                GradientStop {
                    color: Theme.alpha(Theme.primary, 0.16)
                    position: 0
                }
                GradientStop {
                    color: Theme.alpha(Theme.surface, 0.1)
                    position: 0.8
                }
            }

            // Where nothing else lies over it, the software renderer's quick path would step along the
            // gradient rounding otherwise than on the tiles beside, in blocks fixed on the screen.
            ExactTiles {
                anchors.fill: parent
            }
            SetupWelcome {
                id: welcome

                landscape: view.landscape
                step: view.page.step
                width: parent.width - 2 * view.gap
                x: view.gap
                y: view.landscape ? (parent.height - height) / 2 : 2 * view.gap
            }
        }
        Rectangle {
            id: stepPanel

            border.color: Theme.alpha(Theme.primary, view.landscape ? 0.05 : 0)
            color: Theme.alpha(Theme.surface, view.landscape ? 0.45 : 0)
            height: view.height - view.gap - y
            radius: welcomePanel.radius
            width: view.landscape ? view.width - view.gap - x : welcomePanel.width
            x: view.landscape ? welcomePanel.width + 2 * view.gap : welcomePanel.x
            y: view.gap + (view.landscape ? 0 : welcome.y + welcome.height)

            Flickable {
                id: scroller

                anchors.horizontalCenter: parent.horizontalCenter
                clip: interactive
                contentHeight: Math.max(height, content.height)
                height: mainButton.y - view.gap - y
                interactive: content.height > height
                width: Math.min(parent.width - 3 * view.gap, view.landscape ? 400 * view.widthUnit : parent.width)
                y: view.gap

                SetupStep {
                    id: content

                    landscape: view.landscape
                    page: view.page
                    width: scroller.width
                    y: (scroller.contentHeight - height) / 2
                }
            }
        }
    }
    // Over the step's panel, outside its layer.
    Item {
        height: stepPanel.height
        width: stepPanel.width
        x: stepPanel.x
        y: stepPanel.y

        GamepadControl {
            anchors.verticalCenter: mainButton.verticalCenter
            backgroundColor: Theme.tertiary
            button: "B"
            label: qsTrId("skip_for_now")
            // The way on when the folder cannot be stored.
            visible: view.page.step === SetupWizard.RomFolder && view.page.problem !== ""
            x: view.gap

            onTapped: view.page.handleSkip()
        }
        SetupMainButton {
            id: mainButton

            anchors.bottom: parent.bottom
            anchors.margins: view.gap
            anchors.right: parent.right
            busy: view.page.selectingFolder
            enabled: view.page.canAct
            text: view.page.actionLabel

            onTapped: view.page.handleMainAction()
        }
    }
}
