import QtQuick

// A row of square pages with the current one in the middle. Its delegate is a CarouselPage.
// The path only decides which pages exist. They place themselves by their distance from the middle,
// which stays exact however long the row is, and does not wrap around.
PathView {
    id: carousel

    readonly property bool dragging: drag.active
    readonly property real pageWidth: width * (width > 0 ? Math.max(0.18, Math.min(1, height / width)) : 0.3)
    // The page in the middle, with a fraction while it moves.
    property real position: 0
    // Pages further from the middle than this are out of sight.
    readonly property int reach: width > 0 ? Math.ceil(width / pageWidth / 2 + 0.5) : 1
    // A change moves the carousel there.
    property int selectedIndex: 0

    // A new page has settled; `manual` when the user dragged it there.
    signal pageChanged(int index, bool manual)

    function jumpToPage(index: int) {
        glide.stop();
        motion.manual = false;
        motion.targetPage = index;
        position = index;
        motion.report();
    }

    interactive: false
    pathItemCount: 2 * reach

    path: Path {
        PathLine {
            x: 100
        }
    }

    Component.onCompleted: {
        motion.reportedPage = selectedIndex;
        jumpToPage(selectedIndex);
        motion.started = true;
        motion.follow();
    }
    onCountChanged: {
        if (count > 0 && motion.targetPage >= count)
            jumpToPage(Math.min(selectedIndex, count - 1));
        motion.follow();
    }
    onOffsetChanged: motion.follow()
    onPositionChanged: {
        motion.follow();
        motion.report();
    }
    onReachChanged: motion.follow()
    onSelectedIndexChanged: {
        if (motion.started && selectedIndex !== motion.targetPage && !drag.active)
            motion.glideTo(Math.max(0, selectedIndex), false);
    }

    // The view asks a new list for rows at its old offset, which a shorter list lacks. On this page it is 0.
    Connections {
        function onModelAboutToBeReset() {
            glide.stop();
            motion.targetPage = -1;
            carousel.position = carousel.reach;
        }
        function onModelReset() {
            Qt.callLater(motion.returnToSelected); // qmllint disable type
        }

        ignoreUnknownSignals: true
        target: carousel.model && carousel.model.modelReset ? carousel.model : null
    }
    QtObject {
        id: motion

        property real dragStart: 0
        property bool manual: false
        property int reportedPage: 0
        property bool started: false
        property int targetPage: 0

        function clamped(page: real): real {
            return Math.max(0, Math.min(carousel.count - 1, page));
        }
        // The view shifts its own offset when rows come and go, so this is no binding.
        function follow() {
            const count = Math.max(1, carousel.count);
            const wanted = ((carousel.reach - carousel.position) % count + count) % count;
            if (Math.abs(carousel.offset - wanted) > 1e-6)
                carousel.offset = wanted;
        }
        function glideTo(page: int, byHand: bool) {
            glide.stop();
            manual = byHand;
            targetPage = page;
            // Only the last stretch of a long way is shown.
            glide.from = Math.max(page - carousel.reach, Math.min(page + carousel.reach, carousel.position));
            glide.to = page;
            glide.start();
        }
        function returnToSelected() {
            carousel.jumpToPage(clamped(carousel.selectedIndex));
        }
        function report() {
            const page = Math.round(carousel.position);
            const isPassing = !drag.active && page !== targetPage;
            if (page === reportedPage || isPassing || Math.abs(carousel.position - page) >= 0.05)
                return;
            reportedPage = page;
            carousel.pageChanged(page, manual);
        }
    }
    NumberAnimation {
        id: glide

        duration: 260
        easing.type: Easing.OutQuart
        property: "position"
        target: carousel
    }
    DragHandler {
        id: drag

        property real speed: 0

        target: null
        yAxis.enabled: false

        onActiveChanged: {
            if (active) {
                glide.stop();
                motion.manual = true;
                motion.dragStart = carousel.position;
            } else {
                const thrown = Math.max(-0.5, Math.min(0.5, speed / carousel.pageWidth / 4));
                // The selection may have moved on, by a glide that this drag cut short or a step during it.
                motion.reportedPage = carousel.selectedIndex;
                motion.glideTo(motion.clamped(Math.round(carousel.position - thrown)), true);
                motion.report();
            }
        }
        onTranslationChanged: {
            if (!active)
                return;
            speed = centroid.velocity.x;
            carousel.position = motion.clamped(motion.dragStart - translation.x / carousel.pageWidth);
        }
    }
}
