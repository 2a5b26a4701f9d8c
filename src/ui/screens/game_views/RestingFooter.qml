import QtQuick
import Lanternbay

// The footer of the grid and the carousel, drawn into a texture when it changes and copied from it while
// it rests. It lies on the page's colour and over nothing else. The layer starts at the footer's first
// whole pixel, which it leaves empty, so that the copy rests where the footer itself lies at a fraction.
RestingLayer {
    id: layer

    // Where the footer's bottom lies in the parent.
    required property real footerBottom
    readonly property alias footerHeight: footer.height
    required property GameCardsScreen page

    ground: Theme.page
    height: Math.ceil(footerBottom) - y
    y: Math.ceil(footerBottom - footer.height)

    GameCardsFooter {
        id: footer

        page: layer.page
        width: layer.width
        y: layer.footerBottom - height - layer.y
    }
}
