pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// One line of text that scrolls while it is selected and too long for its width.
Item {
    id: marquee

    property alias color: still.color
    property alias font: still.font
    property alias horizontalAlignment: still.horizontalAlignment
    property bool isSelected: false
    readonly property bool scrolling: isSelected && visible && Scene.windowShown && width > 0 && still.implicitWidth > width
    // In design units.
    property alias size: still.size
    property alias style: still.style
    property alias styleColor: still.styleColor
    property alias text: still.text

    implicitHeight: still.implicitHeight
    implicitWidth: still.implicitWidth

    Label {
        id: still

        anchors.verticalCenter: parent.verticalCenter
        visible: !marquee.scrolling
        width: marquee.width
    }
    Repeater {
        model: marquee.scrolling ? 1 : 0

        Item {
            id: track

            // Pixels per second.
            readonly property real speed: 50
            readonly property real lap: still.implicitWidth + 24

            clip: true
            height: marquee.height
            width: marquee.width

            onLapChanged: {
                pause.stop();
                pass.restart();
            }

            Row {
                id: copies

                anchors.verticalCenter: parent.verticalCenter
                spacing: 24

                Repeater {
                    model: 2

                    Label {
                        color: still.color
                        font: still.font
                        style: still.style
                        styleColor: still.styleColor
                        text: still.text
                    }
                }
            }

            // A timer makes the pause, since a paused animation would go on asking for frames.
            Delay {
                id: pause

                onElapsed: pass.start()
            }
            SequentialAnimation {
                id: pass

                running: true

                onFinished: pause.start(3000)

                NumberAnimation {
                    duration: 1000
                    easing.type: Easing.InQuad
                    from: 0
                    property: "x"
                    target: copies
                    to: -track.speed / 2
                }
                NumberAnimation {
                    duration: Math.max(0, 1000 * (track.lap / track.speed - 0.75))
                    property: "x"
                    target: copies
                    to: track.speed / 4 - track.lap
                }
                NumberAnimation {
                    duration: 500
                    easing.type: Easing.OutQuad
                    property: "x"
                    target: copies
                    to: -track.lap
                }
            }
        }
    }
}
