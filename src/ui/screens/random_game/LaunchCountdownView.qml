import QtQuick
import Lanternbay

// Empty: the page below shows the game that is about to start.
Item {
    required property ScreenState page
}
