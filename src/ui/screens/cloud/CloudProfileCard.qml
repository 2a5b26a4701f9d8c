import QtQuick
import Lanternbay

// The account's name, plan and storage.
Item {
    id: card

    required property LuxSyncContent page
    readonly property color syncedColor: "#66BB6A"
    readonly property color upgradeColor: "#43A047"

    implicitHeight: details.implicitHeight

    Spinner {
        anchors.centerIn: parent
        visible: card.page.loadingProfile
    }
    Column {
        anchors.centerIn: parent
        spacing: 16 * Theme.u
        visible: !card.page.loadingProfile && card.page.profileFailed

        Label {
            text: qsTrId("failed_to_load_profile")
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("retry")

            onTapped: card.page.retryProfile()
        }
    }
    FramedBox {
        id: details

        height: parent.height
        spacing: 10
        visible: !card.page.loadingProfile && !card.page.profileFailed
        width: parent.width

        Item {
            height: identity.height
            width: parent.width

            Column {
                id: identity

                spacing: 5 * Theme.u
                width: logout.x - 6 * Theme.u

                Label {
                    font.bold: true
                    size: 15
                    text: card.page.profile.greeting
                    width: parent.width
                }
                Row {
                    spacing: 6 * Theme.u

                    Badge {
                        text: card.page.profile.planBadge
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.onSurfaceVariant
                        size: 10
                        text: qsTrId("member")
                        width: identity.width - x
                    }
                }
            }
            HintedIconButton {
                id: logout

                accent: Theme.error
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.alpha(Theme.error, 0.1)
                hint: qsTrId("logout")
                icon: "logout"
                objectName: "cloudLogout"

                onTapped: card.page.logout()
            }
        }
        FramedBox {
            padding: 10
            width: parent.width

            Row {
                spacing: 4 * Theme.u
                width: parent.width

                IconCaption {
                    detail: qsTrId("cloud_sync_on")
                    icon: "cloud_done"
                    title: qsTrId("lux_sync_synchronized")
                    width: parent.width - 12 * Theme.u
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    color: card.syncedColor
                    height: 8 * Theme.u
                    radius: height / 2
                    width: height

                    Shadow {
                        blur: 4 * Theme.u
                        color: Theme.alpha(card.syncedColor, 0.5)
                        offsetY: 0
                        radius: 4 * Theme.u
                    }
                }
            }
        }
        SignInMessage {
            accent: Theme.orange
            text: card.page.lifetimeNote
        }
        CloudQuotaBox {
            page: card.page
            visible: card.page.profile.hasQuota
            width: parent.width
        }
        GamepadControl {
            backgroundColor: card.upgradeColor
            button: "Y"
            foregroundColor: "white"
            height: 34 * Theme.u
            label: qsTrId("upgrade_plan")
            radius: 12 * Theme.u
            width: parent.width

            onTapped: {
                Sfx.nav();
                card.page.managePlan();
            }
        }
    }
}
