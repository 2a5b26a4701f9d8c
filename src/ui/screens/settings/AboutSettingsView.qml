pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property AboutSettingsContent page

    SettingsTitle {
        id: heading

        title: view.page.title
        width: view.width
    }
    Column {
        id: product

        spacing: 4 * Theme.u
        width: 112 * Theme.u
        y: links.y + 12 * Theme.u

        Picture {
            id: logo

            anchors.horizontalCenter: parent.horizontalCenter
            height: 64 * Theme.u
            source: Theme.image("logo_transparent.png")
            width: height

            Icon {
                color: Theme.primary
                name: "sports_esports"
                size: 64
                visible: logo.failed
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            font.bold: true
            size: 15
            text: "Lanternbay"
            topPadding: 4 * Theme.u
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 10
            text: view.page.appVersion
        }
        Label {
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            size: 9
            text: view.page.systemsVersion
            width: product.width
        }
    }
    CenteredList {
        id: links

        anchors.fill: parent
        anchors.leftMargin: product.width + 16 * Theme.u
        anchors.topMargin: heading.height + 12 * Theme.u
        bottomMargin: 16 * Theme.u
        model: view.page.entries
        scrollDuration: 200
        selectedIndex: view.page.focusedIndex
        spacing: 8 * Theme.u

        delegate: SettingsRow {
            id: link

            required property int index
            required property var model

            enabled: !model.isDisabled
            focused: index === view.page.focusedIndex
            height: Math.max(implicitHeight, 48 * Theme.u)
            subtitleColor: Theme.legible(Theme.primary, Theme.surface)
            icon: model.icon
            subtitle: model.subtitle
            title: model.title
            titleLines: 2
            width: links.width

            onTapped: {
                Sfx.nav();
                view.page.selectItem(index);
            }

            Icon {
                color: link.titleColor
                name: link.model.badge
                size: 16
                visible: name !== ""
            }
        }
    }
}
