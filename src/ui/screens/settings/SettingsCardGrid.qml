import QtQuick
import Lanternbay

// A heading over a grid of cards, scrolled so that the focused one is in the middle.
Item {
    id: pane

    readonly property real cellWidth: (width - grid.spacing * (grid.columns - 1)) / grid.columns
    readonly property int count: cards.count
    property alias delegate: cards.delegate
    readonly property int focusedIndex: gridPage.focusedIndex
    required property SettingsGridPage gridPage
    property alias showsCards: grid.visible
    property alias subtitle: heading.subtitle
    property alias title: heading.title

    onFocusedIndexChanged: {
        const card = cards.itemAt(focusedIndex);
        if (card)
            glide.centreOn(grid.y + card.y + card.height / 2);
    }

    Flickable {
        id: scroller

        // Room for the glow of the outer cards.
        readonly property real bleed: 10 * Theme.u

        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: grid.y + (grid.visible ? grid.height : 0) + 24 * Theme.u
        height: pane.height
        width: pane.width + 2 * bleed
        x: -bleed

        SettingsTitle {
            id: heading

            width: pane.width
            x: scroller.bleed
        }
        Grid {
            id: grid

            columns: Responsive.themesCrossAxisCount
            spacing: 8 * Theme.u
            x: scroller.bleed
            y: heading.height + 12 * Theme.u

            Repeater {
                id: cards

                model: pane.gridPage.cards
            }
        }
    }
    ScrollGlide {
        id: glide

        duration: 200
        easing.type: Easing.InOutQuad
        view: scroller
    }
}
