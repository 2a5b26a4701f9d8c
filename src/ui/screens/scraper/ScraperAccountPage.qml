import QtQuick
import Lanternbay

// Who is signed in, what the account allows, and the way out.
Column {
    id: account

    required property ScraperOptionsScreen page

    spacing: 8 * Theme.u

    SettingsTitle {
        bottomPadding: 4 * Theme.u
        subtitle: qsTrId("scraper_subtitle")
        title: qsTrId("screenscraper")
        width: account.width
    }
    Rectangle {
        color: Theme.alpha(Theme.primary, 0.12)
        height: 64 * Theme.u
        radius: 8 * Theme.u
        width: account.width

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "account_circle"
            size: 44
            x: 10 * Theme.u
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 12 * Theme.u
            x: 64 * Theme.u

            Label {
                font.weight: Font.DemiBold
                size: 16
                text: account.page.username
                width: parent.width
            }
            Label {
                color: Theme.onSurfaceVariant
                size: 10
                text: account.page.membership
            }
        }
    }
    SignInMessage {
        accent: Theme.orange
        text: account.page.lifetimeNote
    }
    SettingsRow {
        icon: "data_usage"
        title: qsTrId("daily_total_requests")
        width: account.width

        ProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            fillColor: value < 1 ? Theme.primary : Theme.error
            value: account.page.requestsToday / account.page.maxRequestsPerDay
            visible: account.page.maxRequestsPerDay > 0
            width: account.width / 5
        }
        Label {
            text: account.page.requestsToday + (account.page.maxRequestsPerDay > 0 ? " / " + account.page.maxRequestsPerDay : "")
        }
    }
    SettingsRow {
        icon: "speed"
        title: qsTrId("max_threads")
        width: account.width

        Label {
            text: account.page.maxThreads
        }
    }
    SettingsRow {
        accent: Theme.error
        focused: account.page.row === 0
        icon: "logout"
        subtitle: qsTrId("logout_confirmation_desc")
        title: qsTrId("disconnect_account")
        titleColor: Theme.legible(Theme.error, Theme.surface)
        width: account.width

        onTapped: account.page.activateRow(0)
    }
}
