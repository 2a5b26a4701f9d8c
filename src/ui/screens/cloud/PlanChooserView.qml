pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property PlanChooser page

    cardWidth: 760
    icon: "workspace_premium"
    padding: 12
    subtitle: qsTrId("choose_perfect_plan")
    title: page.title

    actions: [
        Button {
            icon: "arrow_back"
            kind: Button.Plain
            text: qsTrId("back_with_b")

            onTapped: view.page.close()
        }
    ]
    headerItems: [
        Button {
            icon: "close"
            kind: Button.Plain

            onTapped: view.page.close()
        }
    ]

    Item {
        height: Math.min(Math.max(grid.cellHeight, grid.contentHeight), view.maxContentHeight + 32 * Theme.u - 0.15 * view.height)
        width: view.contentWidth

        GridView {
            id: grid

            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            cellHeight: 216 * Theme.u
            cellWidth: Math.floor(width / 4)
            clip: true
            currentIndex: view.page.selectedIndex
            keyNavigationEnabled: false
            model: view.page.offers

            delegate: PlanCard {
                height: grid.cellHeight
                page: view.page
                width: grid.cellWidth
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 10 * Theme.u
            visible: view.page.loading

            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Label {
                text: qsTrId("loading_plans")
            }
        }
        Column {
            anchors.centerIn: parent
            spacing: 10 * Theme.u
            visible: view.page.empty
            width: parent.width * 0.7

            IconTile {
                accent: view.page.error ? Theme.error : Theme.onSurfaceVariant
                anchors.horizontalCenter: parent.horizontalCenter
                icon: view.page.error ? "error" : "cloud_off"
                size: 48
            }
            CenteredText {
                maximumLineCount: 4
                size: 13
                text: view.page.error || qsTrId("no_plans_available")
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                color: Theme.onSurfaceVariant
                size: 10
                text: qsTrId("check_back_later")
                visible: view.page.error === ""
            }
            GamepadControl {
                anchors.horizontalCenter: parent.horizontalCenter
                button: "A"
                label: qsTrId("retry")

                onTapped: view.page.retry()
            }
        }
    }
}
