import QtQuick
import Lanternbay

Item {
    id: view

    readonly property real gap: 10 * Theme.u
    required property RADashboard page

    Item {
        id: heading

        height: 40 * Theme.u
        width: view.width - 2 * x
        x: 14 * Theme.u

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: view.gap

            Label {
                font.weight: Font.DemiBold
                size: 14
                text: qsTrId("user_profile")
            }
            RATag {
                anchors.verticalCenter: parent.verticalCenter
                text: view.page.overview.connected ? view.page.overview.player.tag : ""
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: view.gap

            Button {
                busy: view.page.overview.busy
                focused: view.page.zone === RADashboard.RefreshButton
                icon: "refresh"
                kind: Button.Outlined
                size: 10
                text: qsTrId(view.page.overview.connected ? "refresh" : "retry")

                onTapped: {
                    Sfx.enter();
                    view.page.activate(RADashboard.RefreshButton);
                }
            }
            Button {
                accent: Theme.error
                focused: view.page.zone === RADashboard.DisconnectButton
                icon: "logout"
                kind: Button.Outlined
                size: 10
                text: qsTrId("disconnect_account")

                onTapped: {
                    Sfx.enter();
                    view.page.activate(RADashboard.DisconnectButton);
                }
            }
        }
    }
    SignInMessage {
        id: lifetime

        accent: Theme.orange
        text: view.page.lifetimeNote
        width: heading.width
        x: heading.x
        y: heading.y + heading.height
    }
    EmptyState {
        anchors.centerIn: body
        icon: view.page.overview.busy ? "emoji_events" : "wifi_off"
        text: qsTrId(view.page.overview.busy ? "loading" : "ra_unreachable")
        visible: !body.visible
    }
    Item {
        id: body

        height: view.height - y - heading.x
        visible: view.page.overview.connected
        width: heading.width
        x: heading.x
        y: (lifetime.visible ? lifetime.y + lifetime.height : heading.y + heading.height) + 2 * Theme.u

        RAProfileBanner {
            id: banner

            page: view.page
            width: body.width
        }
        RASection {
            id: games

            height: body.height - y
            icon: "history"
            notice: view.page.overview.gamesNotice
            title: qsTrId("recently_played")
            width: (body.width - view.gap) / 2
            y: banner.height + view.gap

            RAEntryList {
                anchors.fill: parent
                focusedRow: view.page.zone === RADashboard.Games ? view.page.row : -1
                icon: "sports_esports"
                model: view.page.games
                rowHeight: 46 * Theme.u

                onRowTapped: row => view.page.focus(RADashboard.Games, row)
            }
        }
        RASection {
            id: weekly

            anchors.right: parent.right
            height: 124 * Theme.u
            icon: "calendar_month"
            notice: view.page.overview.weeklyNotice
            title: qsTrId("aotw")
            visible: view.page.overview.hasWeekly
            width: games.width
            y: games.y

            RAEntryRow {
                accent: Theme.orange
                height: 60 * Theme.u
                note: view.page.overview.weekly.note
                picture: view.page.overview.weekly.picture
                subtitle: view.page.overview.weekly.subtitle
                tag: view.page.overview.weekly.tag
                title: view.page.overview.weekly.title
                titleSize: 13
                width: parent.width
            }
            ProgressBar {
                id: share

                fillColor: Theme.orange
                height: 4 * Theme.u
                value: view.page.overview.weeklyUnlocks / Math.max(1, view.page.overview.weeklyPlayers)
                width: parent.width - 2 * x
                x: 6 * Theme.u
                y: 80 * Theme.u
            }
            Label {
                anchors.bottom: share.top
                anchors.bottomMargin: 3 * Theme.u
                anchors.left: share.left
                size: 9
                text: qsTrId("unlocks") + ": " + view.page.overview.weeklyUnlocks
            }
            Label {
                anchors.bottom: share.top
                anchors.bottomMargin: 3 * Theme.u
                anchors.right: share.right
                size: 9
                text: qsTrId("players") + ": " + view.page.overview.weeklyPlayers
            }
        }
        RASection {
            anchors.right: parent.right
            height: body.height - y
            icon: "military_tech"
            notice: view.page.overview.awardsNotice
            title: qsTrId("ra_awards")
            width: games.width
            y: weekly.visible ? weekly.y + weekly.height + view.gap : games.y

            RAEntryList {
                accent: Theme.orange
                anchors.fill: parent
                focusedRow: view.page.zone === RADashboard.Awards ? view.page.row : -1
                icon: "military_tech"
                model: view.page.awards
                rowHeight: 52 * Theme.u

                onRowTapped: row => view.page.focus(RADashboard.Awards, row)
            }
        }
    }
}
