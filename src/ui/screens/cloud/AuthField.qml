import QtQuick
import Lanternbay

// A field of the account form, shown in the steps that have it.
TextField {
    required property int control
    required property AuthForm page
    readonly property var shownControls: page.controls
    readonly property bool takesKeys: visible && enabled && focused && page.editing

    error: page.errors[control]
    focused: page.focus === control
    text: page.values[control]
    visible: shownControls.indexOf(control) >= 0
    width: parent.width

    Component.onCompleted: {
        if (takesKeys)
            edit();
    }
    onAccepted: page.finishField()
    onEdited: text => page.setValue(control, text)
    onEscaped: page.stopEditing()
    onNext: page.moveFocus(1)
    onPrevious: page.moveFocus(-1)
    onTakesKeysChanged: takesKeys ? edit() : stopEditing()
    onTapped: page.activate(control)
}
