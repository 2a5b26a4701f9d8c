pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property FilePicker page

    cardWidth: 540
    icon: "folder_open"
    padding: 12
    spacing: 8
    title: page.title

    actions: [
        GamepadControl {
            backgroundColor: Theme.tertiary
            button: "B"
            label: qsTrId("cancel")
            objectName: "pickerCancel"

            onTapped: view.page.close(false)
        },
        GamepadControl {
            button: "A"
            label: view.page.picksFolder ? qsTrId("enter") : qsTrId("select")

            onTapped: view.page.activate(view.page.cursor)
        },
        GamepadControl {
            backgroundColor: Theme.success
            button: "Y"
            label: qsTrId("select_folder")
            objectName: "pickerChoose"
            visible: view.page.picksFolder

            onTapped: view.page.choose(pathField.text)
        }
    ]
    headerItems: Spinner {
        size: 16
        visible: view.page.loading
    }

    Connections {
        function onFolderChanged() {
            if (!pathField.editing)
                pathField.text = view.page.folder;
        }
        function onTypingStarted(text: string) {
            pathField.text = text;
            pathField.edit();
        }

        target: view.page
    }
    TextField {
        id: pathField

        error: view.page.refused ? qsTrId("path_not_usable") : ""
        icon: "folder"
        objectName: "pickerPath"
        width: view.contentWidth

        onAccepted: {
            stopEditing();
            view.page.choose(text);
        }
        onEscaped: text = view.page.folder
        onNext: stopEditing()
        onPrevious: stopEditing()
    }
    Row {
        id: placeBar

        spacing: 6 * Theme.u

        TintedImage {
            size: 24
            source: Theme.image("gamepad/Xbox_LB_bumper.png")
        }
        ListView {
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            clip: true
            height: 24 * Theme.u
            model: view.page.places
            orientation: ListView.Horizontal
            spacing: 6 * Theme.u
            width: Math.max(1, Math.min(contentWidth, view.contentWidth - 60 * Theme.u))

            delegate: Button {
                required property var model

                accent: model.path === view.page.folder ? Theme.primary : Theme.onSurfaceVariant
                height: 24 * Theme.u
                icon: model.icon
                kind: Button.Outlined
                size: 10
                text: model.name

                onTapped: view.page.open(model.path)
            }
        }
        TintedImage {
            size: 24
            source: Theme.image("gamepad/Xbox_RB_bumper.png")
        }
    }
    Rectangle {
        color: Theme.alpha(Theme.page, 0.6)
        height: Math.min(290 * Theme.u, view.maxContentHeight - 16 * Theme.u) - pathField.height - placeBar.height
        radius: 8 * Theme.u
        width: view.contentWidth

        CenteredList {
            id: list

            anchors.fill: parent
            anchors.margins: 4 * Theme.u
            anchors.rightMargin: (view.page.preview ? 168 : 4) * Theme.u
            model: view.page.entries
            scrollDuration: 150
            selectedIndex: view.page.cursor

            delegate: Rectangle {
                id: row

                required property string icon
                required property int index
                required property string name
                readonly property bool selected: index === view.page.cursor

                color: selected ? Theme.primary : Theme.alpha(Theme.onSurface, pointer.emphasis)
                height: Math.round(26 * Theme.u)
                radius: 6 * Theme.u
                width: list.width

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    color: row.selected ? Theme.onPrimary : Theme.primary
                    name: row.icon
                    x: 8 * Theme.u
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: row.selected ? Theme.onPrimary : Theme.onSurface
                    size: 11
                    text: row.name
                    width: row.width - x - 8 * Theme.u
                    x: 32 * Theme.u
                }
                Tappable {
                    id: pointer

                    onTapped: {
                        pathField.stopEditing();
                        Sfx.enter();
                        view.page.activate(row.index);
                    }
                }
            }
        }
        Picture {
            height: parent.height - 2 * y
            radius: 6 * Theme.u
            source: view.page.preview
            width: 152 * Theme.u
            x: parent.width - width - y
            y: 8 * Theme.u
        }
    }
}
