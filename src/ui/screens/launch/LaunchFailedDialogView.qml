import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property LaunchFailedDialog page

    accent: page.unexpected ? Qt.darker(Theme.orange, Theme.dark ? 1 : 1.5) : Theme.error
    icon: page.unexpected ? "warning" : "error"
    title: page.unexpected ? qsTrId("launch_error") : qsTrId("launch_game_failed")

    actions: Button {
        focused: true
        objectName: "ok"
        text: qsTrId("ok")

        onTapped: view.page.close()
    }

    Label {
        font.bold: true
        text: view.page.headline
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
    LaunchDetailBox {
        accent: view.accent
        text: view.page.reason
        width: view.contentWidth
    }
    Label {
        color: Theme.onSurfaceVariant
        size: 11
        text: view.page.unexpected ? "Technical Details:" : qsTrId("technical_details")
        visible: view.page.details !== ""
    }
    LaunchDetailBox {
        monospace: true
        text: view.page.details
        width: view.contentWidth
    }
    Label {
        size: 11
        text: qsTrId("try_again_game_config")
        visible: view.page.unexpected
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
}
