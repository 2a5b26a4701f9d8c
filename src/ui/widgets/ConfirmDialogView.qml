import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property ConfirmDialog page

    accent: page.question.destructive ? Theme.error : page.question.goodNews ? Theme.success : Theme.primary
    blurBackdrop: page.question.blurBackdrop
    cardWidth: 380
    icon: page.question.icon
    title: page.question.title

    actions: [
        GamepadControl {
            backgroundColor: Theme.tertiary
            button: "B"
            label: view.page.question.cancelLabel || qsTrId("cancel")
            objectName: "cancel"
            visible: view.page.question.cancellable

            onTapped: {
                Sfx.back();
                view.page.close(false);
            }
        },
        GamepadControl {
            backgroundColor: view.accent
            button: "A"
            label: view.page.question.confirmLabel || qsTrId("ok")
            objectName: "confirm"

            onTapped: {
                Sfx.enter();
                view.page.close(true);
            }
        }
    ]

    Label {
        font.bold: true
        size: 13
        text: view.page.question.subject
        visible: text !== ""
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
    Label {
        lineHeight: 1.15
        text: view.page.question.message
        width: view.contentWidth
        wrapMode: Text.Wrap
    }
}
