import QtQuick
import Lanternbay

// A button or link of the account form, shown in the steps that have it.
Button {
    required property int control
    required property AuthForm page
    readonly property var shownControls: page.controls

    focused: page.focus === control
    height: (kind === Button.Plain ? 20 : 30) * Theme.u
    kind: Button.Plain
    size: 10
    visible: shownControls.indexOf(control) >= 0
    width: parent.width

    onTapped: page.activate(control)
}
