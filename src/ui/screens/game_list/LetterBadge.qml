import QtQuick
import Lanternbay

// The large letter that says where in the alphabet a run through the list has got to.
Rectangle {
    id: badge

    property string letter
    property bool shown: false

    border.color: Theme.alpha(Theme.primary, 0.5)
    border.width: 2 * Theme.u
    color: Theme.alpha("black", 0.7)
    height: 120 * Theme.u
    objectName: "letterBadge"
    opacity: shown ? 1 : 0
    radius: 24 * Theme.u
    visible: letter !== "" && opacity > 0
    width: height

    Behavior on opacity  {
        NumberAnimation {
            duration: 150
        }
    }

    Shadow {
        blur: 24 * Theme.u
        color: Theme.alpha(Theme.primary, 0.3)
        offsetY: 0
        radius: badge.radius
    }
    Label {
        anchors.centerIn: parent
        color: "white"
        font.weight: Font.Black
        size: 72
        style: Text.Outline
        styleColor: Theme.primary
        text: badge.visible ? badge.letter : ""
    }
}
