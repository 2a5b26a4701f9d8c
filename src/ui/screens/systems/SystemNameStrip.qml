pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The names of the carousel's cards. It keeps those around `position` in the middle of the window.
Flickable {
    id: strip

    required property MySystems browser
    readonly property Item currentLabel: browser.selectedIndex < labels.count ? labels.itemAt(browser.selectedIndex) : null
    // The carousel's page, with its fraction.
    required property real position

    signal tapped(int index)

    function centredScroll(): real {
        const from = labels.itemAt(Math.max(0, Math.min(Math.floor(position), labels.count - 1)));
        const to = labels.itemAt(Math.ceil(position)) || from;
        if (!from)
            return 0;
        const left = from.x + (to.x - from.x) * (position - Math.floor(position));
        return Math.max(0, Math.min(left + (from.width - width) / 2 + 10 * Theme.u, contentWidth - width));
    }
    function jump() {
        follow.stop();
        contentX = centredScroll();
    }

    contentWidth: names.width + 8 * Theme.u
    flickableDirection: Flickable.HorizontalFlick
    height: 40 * Theme.u
    interactive: contentWidth > width

    onContentWidthChanged: jump()
    onPositionChanged: {
        follow.to = centredScroll();
        follow.restart();
    }
    onWidthChanged: jump()

    NumberAnimation {
        id: follow

        duration: 200
        easing.type: Easing.OutCubic
        property: "contentX"
        target: strip
    }
    Item {
        height: 28 * Theme.u
        x: Math.max(4 * Theme.u, (strip.width - names.width) / 2)
        y: 6 * Theme.u

        Rectangle {
            color: Theme.secondary
            height: parent.height
            radius: 12 * Theme.u
            width: strip.currentLabel ? strip.currentLabel.width : 0
            x: strip.currentLabel ? strip.currentLabel.x : 0

            Behavior on width  {
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.InOutQuad
                }
            }
            Behavior on x  {
                NumberAnimation {
                    duration: 120
                    easing.type: Easing.InOutQuad
                }
            }
        }
        Row {
            id: names

            spacing: 4 * Theme.u

            Repeater {
                id: labels

                model: strip.browser.cards

                Rectangle {
                    id: box

                    required property int index
                    readonly property bool isCurrent: index === strip.browser.selectedIndex
                    required property string label

                    color: Theme.alpha(Theme.primary, 0.1 + 1.5 * pointer.emphasis)
                    height: 28 * Theme.u
                    objectName: "name_" + label
                    radius: 12 * Theme.u
                    width: Math.min(Math.ceil(boldName.advanceWidth) + 24 * Theme.u, strip.width * 0.6)

                    // Measured in bold, so that a name keeps its width when it becomes the current one.
                    TextMetrics {
                        id: boldName

                        font.bold: true
                        font.family: Theme.textFont
                        font.pixelSize: caption.font.pixelSize
                        text: box.label
                    }
                    Label {
                        id: caption

                        anchors.centerIn: parent
                        color: box.isCurrent ? Theme.readable(Theme.onPrimary, Theme.secondary) : Theme.onSurface
                        font.bold: box.isCurrent
                        horizontalAlignment: Text.AlignHCenter
                        size: 10
                        text: box.label
                        width: box.width - 16 * Theme.u
                    }
                    Tappable {
                        id: pointer

                        onTapped: strip.tapped(box.index)
                    }
                }
            }
        }
    }
}
