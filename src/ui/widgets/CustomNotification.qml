import QtQuick
import Lanternbay

// The toast's card. It places itself in the top right corner of its parent.
Rectangle {
    id: card

    required property AppNotification toast
    // Small text cannot be read on the palettes' own bright reds.
    readonly property color errorColor: Theme.mix(Theme.error, "black", 0.3)
    readonly property color foreground: toast.isSuccess || toast.isError ? "white" : Theme.onSurface
    readonly property real inset: 10 * Theme.u
    // How far it has slid in, from 0 to 1.
    property real arrival: 0

    border.color: Theme.alpha("white", 0.15)
    color: toast.isSuccess ? Theme.darkGreen : toast.isError ? errorColor : Theme.surfaceContainerHighest
    height: Math.max(lead.height, texts.height) + 2 * inset
    objectName: "toast"
    radius: 12 * Theme.u
    visible: toast.shown
    width: Math.max(120 * Theme.u, Math.min(320 * Theme.u, texts.x + Math.ceil(Math.max(title.implicitWidth, natural.implicitWidth)) + 14 * Theme.u))
    x: Theme.windowWidth - (width + 16 * Theme.u) * arrival
    y: 16 * Theme.u

    Connections {
        function onSlidingIn() {
            slideOut.stop();
            slideIn.restart();
        }
        function onSlidingOut() {
            slideIn.stop();
            slideOut.start();
        }

        target: card.toast
    }
    NumberAnimation {
        id: slideIn

        duration: card.toast.slideTime
        easing.type: Easing.OutCubic
        from: 0
        property: "arrival"
        target: card
        to: 1
    }
    NumberAnimation {
        id: slideOut

        duration: card.toast.slideTime
        easing.type: Easing.InCubic
        property: "arrival"
        target: card
        to: 0
    }
    Shadow {
        offsetY: 4 * Theme.u
        radius: card.radius
    }
    Rectangle {
        id: lead

        anchors.verticalCenter: parent.verticalCenter
        color: Theme.alpha(card.foreground, cover.failed ? 0.18 : 0)
        height: (cover.failed ? 22 : 52) * Theme.u
        radius: height / 2
        width: height
        x: card.inset

        Icon {
            anchors.centerIn: parent
            color: card.foreground
            name: card.toast.icon
            size: 12
            visible: cover.failed
        }
        Picture {
            id: cover

            bytes: card.toast.imageBytes
            fillMode: Picture.Cover
            height: 52 * Theme.u
            radius: 6 * Theme.u
            width: height
        }
    }
    Label {
        id: natural

        font.weight: Font.Medium
        size: 10
        text: card.toast.message
        visible: false
    }
    Column {
        id: texts

        anchors.verticalCenter: parent.verticalCenter
        spacing: 2 * Theme.u
        width: card.width - x - card.inset
        x: lead.x + lead.width + 8 * Theme.u

        Label {
            id: title

            color: card.foreground
            font.bold: true
            text: card.toast.title
            visible: text !== ""
            width: parent.width
        }
        Label {
            color: Theme.alpha(card.foreground, 0.9)
            font.weight: Font.Medium
            // Room for two sentences under a title, such as a refusal and what it kept.
            maximumLineCount: card.toast.title ? 3 : 4
            size: 10
            text: card.toast.message
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
