pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property DropdownMenu page
    // The lower right corner of the menu's button.
    property point corner

    function findButton() {
        if (page.button)
            corner = page.button.mapToItem(view, page.button.width, page.button.height);
    }
    function findButtonOnceLaidOut() {
        Qt.callLater(view.findButton); // qmllint disable type
    }

    Component.onCompleted: findButtonOnceLaidOut()
    onHeightChanged: findButtonOnceLaidOut()
    onWidthChanged: findButtonOnceLaidOut()

    Connections {
        function onCursorStepped() {
            const row = rows.itemAt(view.page.cursor);
            scroll.centreOn(column.y + row.y + row.height / 2);
        }

        target: view.page
    }
    ScrollGlide {
        id: scroll

        duration: 150
        easing.type: Easing.InOutQuad
        view: scroller
    }
    Panel {
        height: Math.min(scroller.contentHeight, view.height - y - 16 * Theme.u)
        width: (view.page.button ? 220 : 170) * Theme.u
        x: view.page.button ? view.corner.x - width : 6 * Theme.u
        y: view.page.button ? view.corner.y + 4 * Theme.u : 42 * Theme.u

        OpacityAnimator on opacity  {
            duration: 120
            from: 0
            to: 1
        }

        Flickable {
            id: scroller

            anchors.fill: parent
            clip: interactive
            contentHeight: column.height + 2 * column.y
            interactive: contentHeight > height + 1

            Column {
                id: column

                width: scroller.width - 2 * x
                x: 6 * Theme.u
                y: 6 * Theme.u

                Repeater {
                    id: rows

                    model: view.page.rows

                    DropdownMenuRow {
                        menu: view.page
                        width: column.width
                    }
                }
            }
        }
    }
}
