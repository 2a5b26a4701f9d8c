import QtQuick
import Lanternbay

// Stands in for a list that has nothing to show: a faint icon, or a spinner, over the reason.
Column {
    id: notice

    property bool busy: false
    property alias icon: symbol.name
    property alias text: reason.text

    spacing: 10 * Theme.u

    Spinner {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: notice.busy
    }
    Icon {
        id: symbol

        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.alpha(Theme.onSurface, 0.35)
        size: 48
        visible: !notice.busy
    }
    Label {
        id: reason

        color: Theme.onSurfaceVariant
    }
}
