import QtQuick
import Lanternbay

ScreenView {
    required property PermissionCheckWrapper page

    screen: page.content
}
