pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property SignInScreen page

    SignInCards {
        aboutIcon: "info"
        aboutText: qsTrId(view.page.texts.about)
        aboutTitle: qsTrId(view.page.texts.aboutTitle)
        anchors.fill: parent
        anchors.topMargin: Theme.headerHeight
        title: qsTrId(view.page.texts.title)

        about: Column {
            id: details

            spacing: 12 * Theme.u
            width: parent.width

            Repeater {
                model: view.page.texts.features

                IconCaption {
                    required property var modelData

                    icon: modelData[0]
                    title: qsTrId(modelData[1])
                    width: details.width
                }
            }
        }
        form: [
            SignInField {
                control: SignInScreen.Username
                hint: qsTrId("enter_username")
                icon: "person"
                label: qsTrId("username")
                objectName: "signInUsername"
                page: view.page
                text: view.page.username
                width: parent.width

                onEdited: text => view.page.username = text
            },
            SignInField {
                control: SignInScreen.Password
                hint: qsTrId(view.page.texts.secretHint)
                icon: "lock"
                label: qsTrId(view.page.texts.secret)
                objectName: "signInPassword"
                page: view.page
                password: true
                width: parent.width

                onEdited: text => view.page.password = text
            },
            SignInMessage {
                accent: Theme.error
                text: view.page.error
            },
            SignInMessage {
                accent: Theme.orange
                objectName: "signInLifetime"
                text: view.page.lifetimeNote
            },
            Button {
                busy: view.page.busy
                focused: view.page.focus === SignInScreen.Login
                icon: "login"
                objectName: "signInButton"
                text: qsTrId(view.page.texts.action)
                width: parent.width

                onTapped: view.page.activate(SignInScreen.Login)
            },
            CenteredText {
                color: Theme.onSurfaceVariant
                size: 9
                text: qsTrId(view.page.texts.beforeSite) + website.text + qsTrId(view.page.texts.afterSite)
                topPadding: 4 * Theme.u
            },
            Button {
                id: website

                focused: view.page.focus === SignInScreen.Website
                height: 20 * Theme.u
                icon: "open_in_new"
                kind: Button.Plain
                objectName: "signInWebsite"
                size: 10
                text: view.page.texts.site
                width: parent.width

                onTapped: view.page.activate(SignInScreen.Website)
            }
        ]
    }
}
