pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    readonly property int columns: Responsive.androidAppsCrossAxisCount
    readonly property real gap: 8 * Theme.u
    readonly property real inset: 6 * Theme.u
    required property AndroidAppsGrid page
    readonly property real pitch: (width - 2 * inset + gap) / columns
    readonly property int selectedIndex: page.selectedIndex

    function revealSelection() {
        scroller.cancelFlick();
        scroll.centreOn(gap / 2 + (Math.floor(selectedIndex / columns) + 0.5) * pitch);
    }

    onPitchChanged: Qt.callLater(view.revealSelection) // qmllint disable type

    Connections {
        function onSelectionMade() {
            view.revealSelection();
        }

        target: view.page
    }
    Item {
        id: header

        height: 36 * Theme.u
        width: view.width - 2 * x
        x: 12 * Theme.u

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            name: "grid_view"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            font.bold: true
            font.letterSpacing: Theme.u
            text: "ANDROID APPS"
            x: 24 * Theme.u
        }
        Label {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.onSurfaceVariant
            size: 10
            text: view.page.count + " ITEMS"
        }
    }
    ScrollGlide {
        id: scroll

        duration: view.page.pace.fast ? 180 : 360
        easing.type: Easing.OutQuart
        view: scroller
    }
    Flickable {
        id: scroller

        anchors.bottom: footer.top
        anchors.top: header.bottom
        clip: true
        contentHeight: Math.ceil(view.page.count / view.columns) * view.pitch + view.gap
        flickableDirection: Flickable.VerticalFlick
        visible: view.page.count > 0
        width: view.width

        onMovementStarted: scroll.stop()

        Repeater {
            model: view.page.apps

            AndroidAppCard {
                required property int index

                height: width
                isSelected: index === view.selectedIndex
                objectName: "app_" + index
                width: view.pitch - view.gap
                x: view.inset + index % view.columns * view.pitch
                y: view.gap + Math.floor(index / view.columns) * view.pitch

                onTapped: view.page.select(index)
            }
        }
        Rectangle {
            // The column and the row.
            property point cell: Qt.point(view.selectedIndex % view.columns, Math.floor(view.selectedIndex / view.columns))

            border.color: Theme.secondary
            border.width: 4 * Theme.u
            color: "transparent"
            height: width
            radius: 16 * Theme.u
            width: view.pitch - view.gap + 2 * Theme.u
            x: view.inset + cell.x * view.pitch - Theme.u
            y: view.gap + cell.y * view.pitch - Theme.u

            Behavior on cell  {
                PropertyAnimation {
                    duration: view.page.pace.fast ? 120 : 300
                    easing.type: Easing.OutQuart
                }
            }
        }
    }
    Spinner {
        anchors.centerIn: scroller
        visible: view.page.loading
    }
    Icon {
        anchors.centerIn: scroller
        color: Theme.alpha(Theme.onSurface, 0.2)
        name: "apps"
        objectName: "noApps"
        size: 48
        visible: !view.page.loading && view.page.count === 0
    }
    AndroidAppsFooter {
        id: footer

        anchors.bottom: parent.bottom
        appName: view.page.selectedName
        width: view.width

        onBack: view.page.goBack()
        onLaunch: view.page.launchSelected()
    }
}
