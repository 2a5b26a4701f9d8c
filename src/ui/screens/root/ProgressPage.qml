import QtQuick
import Lanternbay

// An empty page that asks for a moment's patience.
Item {
    required property ScreenState page

    Spinner {
        anchors.centerIn: parent
    }
}
