import QtQuick
import Lanternbay

// Work under way: what it is, how far it has come, and what it is busy with.
Rectangle {
    id: panel

    property bool detailIsPath: false
    // A SettingsProgress.
    required property var progress

    border.color: Theme.alpha(Theme.primary, 0.3)
    color: Theme.alpha(Theme.primary, 0.1)
    height: lines.height + 20 * Theme.u
    radius: 8 * Theme.u
    visible: progress.running

    Column {
        id: lines

        anchors.centerIn: parent
        spacing: 6 * Theme.u
        width: panel.width - 24 * Theme.u

        Label {
            rightPadding: 40 * Theme.u
            size: 11
            text: panel.progress.title
            width: lines.width

            Label {
                anchors.right: parent.right
                color: Theme.legible(Theme.primary, Theme.surface)
                font.bold: true
                size: 11
                text: Theme.percent(panel.progress.fraction)
            }
        }
        ProgressBar {
            indeterminate: panel.progress.indeterminate
            value: panel.progress.fraction
            width: lines.width
        }
        Label {
            color: Theme.onSurfaceVariant
            font.family: panel.detailIsPath ? "monospace" : Theme.textFont
            size: 9
            text: panel.progress.detail
            width: lines.width
        }
    }
}
