import QtQuick
import Lanternbay

// One line of text input, with a label above it and an error below. While it is being edited it gets every
// key, so its screen moves the focus on from its signals.
Column {
    id: field

    readonly property bool editing: input.activeFocus
    property string error
    // Whether the pad's focus is on it.
    property bool focused: false
    property string hint
    property string icon
    property string label
    property alias maximumLength: input.maximumLength
    // Hides the text, and adds a button that shows it.
    property bool password: false
    property alias readOnly: input.readOnly
    property bool revealed: false
    property alias text: input.text
    readonly property color accent: error ? Theme.error : editing || focused ? Theme.primary : Theme.onSurfaceVariant

    signal accepted
    signal edited(string text)
    signal escaped
    signal next
    signal previous
    signal tapped

    function edit() {
        input.forceActiveFocus();
        input.cursorPosition = input.length;
    }
    function stopEditing() {
        input.focus = false;
    }

    opacity: enabled ? 1 : 0.5
    spacing: 3 * Theme.u

    // A field out of sight must not go on swallowing the keys.
    onVisibleChanged: {
        if (!visible)
            stopEditing();
    }

    Label {
        color: Theme.legible(field.accent, Theme.surface)
        size: 9
        text: field.label
        visible: text !== ""
        width: field.width
    }
    Rectangle {
        border.color: Theme.alpha(field.accent, field.error || field.editing || field.focused ? 1 : 0.3)
        border.width: field.editing || field.focused ? 2 : 1
        color: Theme.alpha(Theme.onSurface, 0.06)
        height: 32 * Theme.u
        radius: 8 * Theme.u
        width: field.width

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: field.accent
            name: field.icon
            x: 10 * Theme.u
        }
        Label {
            id: placeholder

            anchors.fill: input
            color: Theme.alpha(Theme.onSurface, 0.6)
            // A hint is often longer than what it asks for, and must still be read whole.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(8 * Theme.textUnit)
            size: 11
            text: field.hint
            verticalAlignment: Text.AlignVCenter
            visible: input.text === "" && input.preeditText === ""
        }
        TextInput {
            id: input

            clip: true
            color: Theme.onSurface
            echoMode: field.password && !field.revealed ? TextInput.Password : TextInput.Normal
            font: placeholder.font
            height: parent.height
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | (field.password ? Qt.ImhSensitiveData : 0)
            passwordCharacter: "•"
            selectByMouse: true
            selectedTextColor: Theme.onPrimary
            selectionColor: Theme.primary
            verticalAlignment: TextInput.AlignVCenter
            width: parent.width - x - (field.password ? 34 : 10) * Theme.u
            x: (field.icon ? 34 : 10) * Theme.u

            Keys.onBacktabPressed: field.previous()
            Keys.onDownPressed: field.next()
            Keys.onEscapePressed: {
                field.stopEditing();
                field.escaped();
            }
            Keys.onTabPressed: field.next()
            Keys.onUpPressed: field.previous()
            onAccepted: field.accepted()
            onTextEdited: field.edited(text)
        }

        // Takes the first press; later ones place the cursor.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor

            onPressed: mouse => {
                mouse.accepted = !field.editing;
                if (!field.editing)
                    field.edit();
                field.tapped();
            }
        }
        Icon {
            anchors.right: parent.right
            color: Theme.onSurfaceVariant
            height: parent.height
            name: field.revealed ? "visibility_off" : "visibility"
            objectName: "revealPassword"
            visible: field.password

            Tappable {
                onTapped: field.revealed = !field.revealed
            }
        }
    }
    Label {
        color: Theme.legible(Theme.error, Theme.surface)
        size: 9
        text: field.error
        visible: text !== ""
        width: field.width
        wrapMode: Text.Wrap
    }
}
