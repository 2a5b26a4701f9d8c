import QtQuick
import Lanternbay

SignInCards {
    id: view

    required property AuthForm page

    aboutIcon: "cloud"
    aboutText: qsTrId("lux_sync_description")
    aboutTitle: qsTrId("what_is_lux_sync")
    title: page.title

    about: CloudInfoBox {
        page: view.page
        width: parent.width
    }
    form: [
        AuthField {
            control: AuthForm.Username
            hint: qsTrId("choose_username")
            icon: "person"
            label: qsTrId("username")
            page: view.page
        },
        AuthField {
            control: AuthForm.Email
            hint: passwordField.visible ? "you@example.com" : qsTrId("enter_registered_email")
            icon: "mail"
            label: qsTrId("email")
            objectName: "authEmail"
            page: view.page
        },
        AuthField {
            id: passwordField

            control: AuthForm.Password
            hint: qsTrId("enter_password")
            icon: "lock"
            label: qsTrId("password")
            page: view.page
            password: true

            onRevealedChanged: newPassword.revealed = revealed
        },
        AuthField {
            control: AuthForm.ResetToken
            hint: qsTrId("enter_token_from_email")
            icon: "key"
            label: qsTrId("reset_token_label")
            page: view.page
        },
        AuthField {
            id: newPassword

            control: AuthForm.NewPassword
            hint: qsTrId("at_least_8_characters")
            icon: "lock_reset"
            label: qsTrId("new_password")
            page: view.page
            password: true

            onRevealedChanged: passwordField.revealed = revealed
        },
        IconTile {
            anchors.horizontalCenter: parent.horizontalCenter
            icon: "mark_email_unread"
            size: 56
            visible: view.page.controls[0] === AuthForm.Submit
        },
        SignInMessage {
            text: view.page.message
        },
        SignInMessage {
            accent: Theme.orange
            objectName: "authLifetime"
            text: view.page.lifetimeNote
        },
        AuthButton {
            busy: view.page.loading
            control: AuthForm.Submit
            kind: Button.Filled
            objectName: "authSubmit"
            page: view.page
            size: 12
            text: busy ? "" : view.page.submitLabel
        },
        AuthButton {
            control: AuthForm.SwitchMode
            page: view.page
            text: qsTrId(view.page.registering ? "already_have_account" : "dont_have_account")
        },
        AuthButton {
            control: AuthForm.ForgotPassword
            page: view.page
            text: qsTrId("forgot_password_question")
        },
        AuthButton {
            control: AuthForm.BackToLogin
            page: view.page
            text: qsTrId("back_to_login")
        }
    ]
}
