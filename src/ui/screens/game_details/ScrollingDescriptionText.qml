import QtQuick
import Lanternbay

// A text that scrolls by itself when it is too long, since the pad has no way to scroll it.
Flickable {
    id: box

    property alias text: body.text

    clip: true
    contentHeight: body.height
    flickableDirection: Flickable.VerticalFlick

    Label {
        id: body

        elide: Text.ElideNone
        lineHeight: 1.25
        size: 12
        width: box.width
        wrapMode: Text.Wrap

        onTextChanged: scroller.restart()
    }
    AutoScroller {
        id: scroller

        offset: box.contentY
        range: box.contentHeight - box.height
        running: box.visible

        onScrollRequested: position => {
            if (!box.moving)
                box.contentY = position;
        }
    }
}
