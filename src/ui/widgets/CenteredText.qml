import QtQuick

// Text that wraps to the width of its parent, with each line in the middle.
Label {
    horizontalAlignment: Text.AlignHCenter
    width: parent.width
    wrapMode: Text.Wrap
}
