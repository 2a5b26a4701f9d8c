import QtQuick
import Lanternbay

// The heading of a settings page.
Column {
    id: heading

    property string subtitle
    property string title

    spacing: 8 * Theme.u

    Label {
        font.weight: Font.DemiBold
        size: 14
        text: heading.title
        width: heading.width
    }
    Label {
        color: Theme.onSurfaceVariant
        size: 9
        text: heading.subtitle
        visible: text !== ""
        width: heading.width
        wrapMode: Text.Wrap
    }
}
