import QtQuick
import Lanternbay

// The player's picture, name and motto, and their figures.
Rectangle {
    id: banner

    required property RADashboard page

    border.color: Theme.alpha(Theme.primary, 0.3)
    height: 76 * Theme.u
    radius: 12 * Theme.u

    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            color: Theme.primaryContainer
            position: 0
        }
        GradientStop {
            color: Theme.surface
            position: 0.8
        }
    }

    RAEntryRow {
        anchors.fill: parent
        anchors.margins: 5 * Theme.u
        anchors.rightMargin: figures.width + 16 * Theme.u
        icon: "person"
        note: banner.page.overview.player.note
        picture: banner.page.overview.player.picture
        subtitle: banner.page.overview.player.subtitle
        tag: ""
        title: banner.page.overview.player.title
        titleSize: 18
    }
    Row {
        id: figures

        anchors.right: parent.right
        anchors.rightMargin: 8 * Theme.u
        anchors.verticalCenter: parent.verticalCenter

        RAFigure {
            icon: "stars"
            label: qsTrId("points")
            value: banner.page.overview.points
        }
        RAFigure {
            icon: "military_tech"
            label: qsTrId("ra_awards")
            value: banner.page.overview.awardCount
        }
        RAFigure {
            icon: "volunteer_activism"
            label: qsTrId("contributions")
            value: banner.page.overview.contributions
        }
    }
}
