import QtQuick
import Lanternbay

// One option of a single-choice list. It only asks for a change: its owner sets groupValue.
SettingsRow {
    id: option

    property string description
    property var groupValue
    property bool isFocused: false
    readonly property bool selected: value === groupValue
    property real selection: selected ? 1 : 0
    property var value

    signal chosen(var value)

    focused: isFocused
    subtitle: description

    Behavior on selection  {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    onTapped: {
        Sfx.nav();
        chosen(value);
    }

    Rectangle {
        border.color: Theme.mix(Theme.alpha(Theme.onSurface, 0.35), Theme.primary, option.selection)
        border.width: 2 * Theme.u
        color: Theme.mix(Theme.alpha(Theme.background, 0.2), Theme.primary, option.selection)
        height: 24 * Theme.u
        radius: height / 2
        width: height

        Rectangle {
            anchors.fill: parent
            color: Theme.onPrimary
            radius: height / 2
            scale: option.selection * 10 / 24
        }
    }
}
