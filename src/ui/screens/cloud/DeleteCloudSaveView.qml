import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property DeleteCloudSaveDialog page

    accent: Theme.error
    cardWidth: 380
    icon: "delete"
    title: qsTrId("delete_cloud_save")

    actions: [
        GamepadControl {
            backgroundColor: Theme.tertiary
            button: "B"
            label: qsTrId("cancel")

            onTapped: view.page.close(false)
        },
        GamepadControl {
            backgroundColor: Theme.error
            button: "A"
            label: qsTrId("delete")
            objectName: "confirm"

            onTapped: view.page.close(true)
        }
    ]

    Label {
        text: qsTrId("delete_cloud_save_confirm")
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
    FramedBox {
        padding: 10
        width: view.contentWidth

        IconCaption {
            detail: view.page.fileDetail
            icon: "save"
            title: view.page.fileName
            width: parent.width
        }
    }
    SettingsRow {
        subtitle: qsTrId("prevents_auto_saves")
        title: qsTrId("also_disable_lux_sync")
        width: view.contentWidth

        onTapped: alsoDisable.request(!alsoDisable.value)

        CustomToggleSwitch {
            id: alsoDisable

            objectName: "alsoDisable"
            value: view.page.alsoDisable

            onToggled: value => view.page.alsoDisable = value
        }
    }
}
