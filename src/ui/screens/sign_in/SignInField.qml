import QtQuick
import Lanternbay

// A field of the sign-in form. Enter goes on to the next control.
TextField {
    required property int control
    required property SignInScreen page
    readonly property bool takesKeys: focused && page.editing

    focused: page.focus === control
    readOnly: page.busy

    onAccepted: page.activate(control + 1)
    onEscaped: page.stopEditing()
    onNext: page.moveFocus(1)
    onPrevious: page.moveFocus(-1)
    onTakesKeysChanged: takesKeys ? edit() : stopEditing()
    onTapped: page.activate(control)
}
