import QtQuick

// Scrolls a Flickable up or down smoothly, to keep a selection in its middle.
NumberAnimation {
    required property Flickable view

    // The offset that brings a height in the content to the middle, as far as the ends allow.
    function offsetOf(centre: real): real {
        return Math.max(0, Math.min(centre - view.height / 2, view.contentHeight - view.height));
    }
    function centreOn(centre: real) {
        stop();
        to = offsetOf(centre);
        start();
    }

    property: "contentY"
    target: view
}
