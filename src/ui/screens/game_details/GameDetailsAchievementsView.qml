pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The details card's achievements: the badges, and the selected one beside them.
DetailsPanel {
    id: view

    readonly property int awarded: page.card.achievements.awarded
    readonly property bool loading: page.card.achievements.isLoading
    required property GameDetailsAchievementsTab page
    readonly property int total: page.card.achievements.total

    icon: "emoji_events"
    title: qsTrId("achievements")

    headerItems: [
        ProgressBar {
            anchors.verticalCenter: parent.verticalCenter
            fillColor: Theme.orange
            value: view.awarded / Math.max(1, view.total)
            visible: view.total > 0
            width: view.headerRoom / 4
        },
        RATag {
            accent: Theme.orange
            anchors.verticalCenter: parent.verticalCenter
            text: view.total > 0 ? view.awarded + " / " + view.total : ""
        },
        GamepadControl {
            button: "Menu"
            height: 22 * Theme.u
            label: qsTrId("refresh")
            objectName: "refreshAchievements"

            onTapped: {
                Sfx.enter();
                view.page.refresh();
            }
        }
    ]

    EmptyState {
        anchors.centerIn: parent
        busy: view.loading
        icon: "emoji_events"
        text: qsTrId(busy ? "loading_achievements" : "no_achievements_found")
        visible: grid.count === 0
    }
    GridView {
        id: grid

        readonly property int selectedIndex: view.page.selectedIndex

        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        cellHeight: cellWidth
        cellWidth: Math.max(1, Math.floor(view.width * 0.6 / view.page.columns))
        clip: true
        height: parent.height
        model: view.page.badges
        width: cellWidth * view.page.columns

        delegate: Rectangle {
            id: cell

            required property int index
            required property string note
            required property url picture

            border.color: Theme.secondary
            border.width: index === grid.selectedIndex ? 2 * Theme.u : 0
            color: "transparent"
            height: width
            objectName: "badge" + index
            radius: width / 5
            width: grid.cellWidth

            RAPicture {
                anchors.centerIn: parent
                icon: cell.note ? "emoji_events" : "lock"
                opacity: cell.note ? 1 : 0.55
                source: cell.picture
                width: cell.width - 7 * Theme.u
            }
            Tappable {
                onTapped: {
                    Sfx.nav();
                    view.page.select(cell.index);
                }
            }
        }

        onCountChanged: positionViewAtIndex(selectedIndex, GridView.Contain)
        onSelectedIndexChanged: positionViewAtIndex(selectedIndex, GridView.Contain)
    }
    Rectangle {
        clip: true
        color: Theme.surfaceContainer
        height: grid.height - 2 * y
        radius: view.radius
        visible: grid.count > 0
        width: parent.width - x - y
        x: grid.width + 5 * Theme.u
        y: 3 * Theme.u

        Column {
            id: details

            anchors.centerIn: parent
            spacing: 6 * Theme.u
            width: parent.width - 16 * Theme.u

            RAPicture {
                anchors.horizontalCenter: parent.horizontalCenter
                source: view.page.selected.picture
                width: 60 * Theme.u
            }
            CenteredText {
                font.weight: Font.DemiBold
                maximumLineCount: 2
                text: view.page.selected.title
                width: details.width
            }
            CenteredText {
                color: Theme.onSurfaceVariant
                maximumLineCount: 7
                size: 9
                text: view.page.selected.subtitle
                width: details.width
            }
            RATag {
                accent: Theme.orange
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.page.selected.tag
            }
            CenteredText {
                color: Theme.mix(Theme.green, Theme.onSurface, 0.3)
                size: 9
                text: view.page.selected.note
                width: details.width
            }
        }
    }
}
