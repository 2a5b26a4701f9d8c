import QtQuick
import Lanternbay

// One cloud file. The list draws the selection's highlight below it.
Rectangle {
    id: row

    required property string detail
    property color foreground: selected ? Theme.readable(Theme.onSecondary, Theme.secondary) : Theme.onSurface
    required property int index
    required property string name
    required property LuxSyncContent page
    readonly property bool selected: index === page.selectedIndex

    border.color: Theme.alpha(Theme.outline, selected ? 0 : 0.2)
    color: "transparent"
    height: 40 * Theme.u
    radius: 12 * Theme.u

    Behavior on foreground  {
        ColorAnimation {
            duration: 200
            easing.type: Easing.OutQuad
        }
    }

    Tappable {
        onTapped: {
            Sfx.nav();
            row.page.select(row.index);
        }
    }
    IconTile {
        accent: row.selected ? row.foreground : Theme.primary
        anchors.verticalCenter: parent.verticalCenter
        icon: "save"
        x: 6 * Theme.u
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: remove.x - x
        x: 42 * Theme.u

        Label {
            color: row.foreground
            font.weight: row.selected ? Font.Bold : Font.Medium
            size: 11
            text: row.name
            width: parent.width
        }
        Label {
            color: row.foreground
            opacity: row.selected ? 0.8 : 0.65
            size: 9
            text: row.detail
        }
    }
    HintedIconButton {
        id: remove

        accent: row.selected ? row.foreground : Theme.error
        anchors.verticalCenter: parent.verticalCenter
        hint: qsTrId("delete")
        icon: "delete"
        objectName: "deleteSave" + row.index
        x: row.width - width - 4 * Theme.u

        onTapped: row.page.deleteSave(row.index)
    }
}
