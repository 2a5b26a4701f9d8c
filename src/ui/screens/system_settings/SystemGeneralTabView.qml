pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

CenteredList {
    id: view

    required property SystemGeneralTab page

    model: page.rows
    objectName: "generalRows"
    scrollDuration: 300
    selectedIndex: page.selectedIndex
    spacing: 4 * Theme.u

    delegate: SystemSettingsRow {
        id: row

        required property int index
        required property bool isOn
        required property string key

        focused: index === view.selectedIndex
        subtitle: qsTrId(key + "_subtitle")
        title: qsTrId(key)
        width: view.width

        onTapped: {
            Sfx.nav();
            view.page.activate(index);
        }

        CustomToggleSwitch {
            objectName: "switch_" + row.key
            value: row.isOn

            onToggled: view.page.activate(row.index)
        }
    }
}
