import QtQuick
import Lanternbay

// A screenshot that fades into the dialog towards the right, where the text stands.
Item {
    id: backdrop

    property string source

    CrossFadePicture {
        id: picture

        anchors.fill: parent
        duration: 60
        fillMode: Picture.Cover
        source: backdrop.source
    }
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.alpha(Theme.onSurface, 0.6)
        name: "broken_image"
        size: 40
        visible: backdrop.source !== "" && picture.failed
        x: 50 * Theme.u
        z: 1
    }
    Rectangle {
        anchors.fill: parent
        visible: backdrop.source !== ""

        gradient: Gradient {
            orientation: Gradient.Horizontal

            GradientStop {
                color: Theme.alpha(Theme.surface, 0)
                position: 0
            }
            GradientStop {
                color: Theme.alpha(Theme.surface, 0.85)
                position: 0.45
            }
            GradientStop {
                color: Theme.alpha(Theme.surface, 0.65)
                position: 0.75
            }
            GradientStop {
                color: Theme.surface
                position: 1
            }
        }
    }
}
