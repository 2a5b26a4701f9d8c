import QtQuick
import Lanternbay

SettingsEntryList {
    id: view

    required property GeneralSettingsContent page

    listPage: page

    Connections {
        function onLanguagePickerWanted(row: int) {
            view.page.showLanguagePicker(view.rightEdgeOf(row));
        }

        target: view.page
    }
}
