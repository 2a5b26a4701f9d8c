import QtQuick
import Lanternbay

// The shown game's logo, name and system, over a spinner or the Play button. Its height never changes, so
// that a spin does not shake it.
Column {
    id: summary

    readonly property color deepPlay: "#1E8449"
    required property RandomGameDialog page

    spacing: 4 * Theme.u

    Picture {
        id: wheel

        fadeDuration: 0
        height: 36 * Theme.u
        keepPrevious: true
        source: summary.page.wheel
        width: summary.width

        Icon {
            anchors.centerIn: parent
            color: Theme.alpha(Theme.onSurface, 0.5)
            name: "sports_esports"
            size: 32
            visible: wheel.failed
        }
    }
    Label {
        color: Theme.alpha(Theme.dark ? "white" : Qt.darker(Theme.onSurface, 1.6), summary.page.revealed ? 1 : 0.75)
        font.bold: true
        height: 36 * Theme.u
        horizontalAlignment: Text.AlignHCenter
        maximumLineCount: 2
        objectName: "randomTitle"
        size: summary.page.revealed ? 13 : 11
        text: summary.page.title
        verticalAlignment: Text.AlignVCenter
        width: summary.width
        wrapMode: Text.Wrap

        NumberAnimation on opacity  {
            id: titleFade

            duration: 55
            from: 0.4
            to: 1
        }

        onTextChanged: titleFade.restart()
    }
    Badge {
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.primary
        height: 16 * Theme.u
        maximumTextWidth: summary.width - height
        text: summary.page.systemName
        textColor: Theme.readable(Theme.onPrimary, Theme.primary)
        visible: text !== ""
        weight: Font.Normal
        width: textWidth + height
    }
    Item {
        height: 32 * Theme.u
        width: summary.width

        Spinner {
            anchors.centerIn: play
            size: 16
            visible: !summary.page.revealed
        }
        Rectangle {
            id: play

            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            height: 28 * Theme.u
            objectName: "randomPlay"
            radius: 8 * Theme.u
            visible: summary.page.revealed
            width: caption.width + 32 * Theme.u

            gradient: Gradient {
                orientation: Gradient.Horizontal

                GradientStop {
                    color: pointer.shade(Theme.play)
                    position: 0
                }
                GradientStop {
                    color: pointer.shade(summary.deepPlay)
                    position: 1
                }
            }
            NumberAnimation on opacity  {
                duration: 320
                easing.type: Easing.OutQuad
                from: 0
                running: play.visible
                to: 1
            }
            NumberAnimation on scale  {
                duration: 320
                easing.type: Easing.OutBack
                from: 0.88
                running: play.visible
                to: 1
            }

            Row {
                id: caption

                anchors.centerIn: parent
                spacing: 6 * Theme.u

                TintedImage {
                    color: "white"
                    source: Theme.image("gamepad/Xbox_A_button.png")
                    standIn: "play_arrow"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: "white"
                    font.letterSpacing: Theme.u
                    font.weight: Font.Black
                    text: qsTrId("play_button")
                }
            }
            Tappable {
                id: pointer

                onTapped: summary.page.play()
            }
        }
    }
}
