pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// A picture that gives way to the next one as soon as that is decoded.
Item {
    id: fade

    property Picture current: null
    property int duration: 320
    readonly property bool failed: current !== null && current.failed
    property int fillMode: Picture.Contain
    property int inEasing: Easing.OutQuint
    property int outEasing: Easing.InQuint
    // False while there is nothing to draw: no picture yet, and none that is giving way.
    readonly property bool showsPicture: children.length > 1 || (current !== null && current.ready)
    // Draws only the picture's shape, in black.
    property bool silhouette: false
    property string source
    // The scale to which a picture grows as it fades in.
    property real zoom: 1

    signal decoded

    function addLayer() {
        current = pictureLayer.createObject(fade, {
                "source": source
            });
    }

    Component.onCompleted: {
        if (!current)
            addLayer();
    }
    onSourceChanged: addLayer()

    Component {
        id: pictureLayer

        Picture {
            id: picture

            property bool announced: false

            anchors.fill: parent
            fadeDuration: 0
            fillMode: fade.fillMode
            keepPrevious: true
            opacity: 0

            Component.onCompleted: {
                if (fade.silhouette)
                    tint = "black";
            }
            onStatusChanged: {
                if (!announced && !loading && fade.current === picture) {
                    announced = true;
                    fade.decoded();
                }
            }

            Connections {
                function onDecoded() {
                    if (fade.current === picture) {
                        fadeIn.start();
                    } else {
                        fadeIn.stop();
                        fadeOut.start();
                    }
                }

                target: fade
            }
            ParallelAnimation {
                id: fadeIn

                NumberAnimation {
                    duration: fade.duration
                    easing.type: fade.inEasing
                    property: "opacity"
                    target: picture
                    to: 1
                }
                NumberAnimation {
                    duration: fade.duration
                    easing.type: Easing.OutCubic
                    property: "scale"
                    target: picture
                    to: fade.zoom
                }
            }
            NumberAnimation {
                id: fadeOut

                duration: fade.duration
                easing.type: fade.outEasing
                property: "opacity"
                target: picture
                to: 0

                onFinished: picture.destroy()
            }
        }
    }
}
