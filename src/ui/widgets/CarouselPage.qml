import QtQuick

// One page of a NativeCarousel: a square that shrinks and fades with its distance from the middle.
Item {
    id: page

    readonly property var carousel: PathView.view
    // In pages; negative on the left.
    readonly property real distance: carousel ? index - carousel.position : 0
    required property int index
    readonly property real remoteness: Math.abs(distance) - 0.6

    height: width
    opacity: Math.max(0.1, Math.min(1, 0.6 - remoteness))
    scale: Math.max(0.25, Math.min(1, 1 - 0.4 * remoteness))
    visible: carousel !== null && index >= 0 && Math.abs(distance) < carousel.reach
    width: carousel ? Math.min(carousel.pageWidth, carousel.height) : 0
    // Nearer the middle is in front. Every page is in front of the carousel itself too: its drag handler accepts
    // each press that it sees, and after that only pointer handlers hear of it, not a page's mouse area.
    z: carousel ? carousel.reach - Math.abs(distance) : 0

    transform: Translate {
        x: page.carousel ? (page.carousel.width - page.width) / 2 + page.distance * page.carousel.pageWidth - page.x : 0
        y: page.carousel ? (page.carousel.height - page.height) / 2 - page.y : 0
    }
}
