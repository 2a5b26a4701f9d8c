import QtQuick
import Lanternbay

SettingsEntryList {
    id: view

    required property DirectoriesSettingsContent page

    listPage: page

    SettingsProgressPanel {
        detailIsPath: true
        progress: view.page.relocation
        width: view.width
    }
    SettingsProgressPanel {
        progress: view.page.scan
        width: view.width
    }
}
