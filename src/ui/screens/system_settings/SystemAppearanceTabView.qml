pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Column {
    id: view

    required property SystemAppearanceTab page

    spacing: 6 * Theme.u

    Label {
        font.bold: true
        padding: 4 * Theme.u
        text: qsTrId("system_images")
    }
    Repeater {
        model: view.page.rows

        SystemSettingsRow {
            id: row

            required property bool animated
            required property int index
            required property bool isCustom
            required property string key
            required property string path

            accent: Theme.secondary
            focused: index === view.page.selectedIndex
            height: 50 * Theme.u
            subtitle: isCustom ? "" : qsTrId(key + "_subtitle")
            title: qsTrId(key)
            width: view.width

            details: [
                Icon {
                    color: note.color
                    name: "auto_awesome"
                    size: 11
                    visible: row.isCustom
                },
                Label {
                    id: note

                    color: Theme.legible(Theme.primary, Theme.surface)
                    font.bold: true
                    size: 9
                    // The icon stands in for the text's emoji, for which there may be no font.
                    text: qsTrId("custom_image_set").replace("✨", "").trim()
                    visible: row.isCustom
                }
            ]
            leading: SystemImagePreview {
                animated: row.animated
                objectName: "preview_" + row.key
                path: row.path
            }

            TooltipButton {
                icon: "upload_file"
                objectName: "upload_" + row.key
                tooltip: qsTrId("upload")

                onTapped: view.page.activate(row.index)
            }
            TooltipButton {
                accent: Theme.error
                icon: "restart_alt"
                objectName: "reset_" + row.key
                tooltip: qsTrId("reset")
                visible: row.isCustom

                onTapped: view.page.reset(row.index)
            }
        }
    }
}
