import QtQuick
import Lanternbay

ScreenView {
    required property SystemContent page

    screen: page.panel
}
