pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The tab labels, between the two shoulder buttons that step through them.
Item {
    id: bar

    required property SystemEmulatorSettingsDialog page

    height: 28 * Theme.u

    Rectangle {
        anchors.bottom: parent.bottom
        color: Theme.divider
        height: 1
        width: parent.width
    }
    TintedImage {
        color: Theme.onSurfaceVariant
        size: 24
        source: Theme.image("gamepad/Xbox_LB_bumper.png")
    }
    Row {
        x: 34 * Theme.u

        Repeater {
            model: bar.page.tabKeys

            Label {
                id: label

                required property int index
                required property string modelData
                readonly property bool isCurrent: index === bar.page.currentTab

                bottomPadding: 4 * Theme.u
                color: isCurrent ? Theme.legible(Theme.secondary, Theme.surface) : Theme.alpha(Theme.onSurface, 0.6)
                font.bold: isCurrent
                font.capitalization: Font.AllUppercase
                height: bar.height
                leftPadding: 12 * Theme.u
                rightPadding: leftPadding
                text: qsTrId(modelData)
                verticalAlignment: Text.AlignVCenter

                Rectangle {
                    anchors.bottom: parent.bottom
                    color: label.color
                    height: 2 * Theme.u
                    visible: label.isCurrent
                    width: parent.width
                }
                Tappable {
                    onTapped: {
                        Sfx.nav();
                        bar.page.showTab(label.index);
                    }
                }
            }
        }
    }
    TintedImage {
        anchors.right: parent.right
        color: Theme.onSurfaceVariant
        size: 24
        source: Theme.image("gamepad/Xbox_RB_bumper.png")
    }
}
