import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property RestartRequiredDialog page

    blurBackdrop: true
    icon: "restart_alt"
    title: qsTrId("restart_required")

    actions: GamepadControl {
        button: "A"
        label: qsTrId("ok")

        onTapped: view.page.confirm()
    }

    Label {
        color: Theme.alpha(Theme.onSurface, 0.8)
        text: qsTrId("restart_required_body")
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
}
