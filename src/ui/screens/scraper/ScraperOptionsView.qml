pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

Item {
    id: view

    required property ScraperOptionsScreen page

    SideMenu {
        id: menu

        entries: [{
                "icon": "account_circle",
                "key": "account"
            }, {
                "icon": "translate",
                "key": "language"
            }, {
                "icon": "public",
                "key": "region"
            }, {
                "icon": "photo_library",
                "key": "media"
            }]
        focused: view.page.row < 0
        height: view.height
        selectedIndex: view.page.section

        onChosen: index => view.page.chooseSection(index)
    }
    Item {
        id: pane

        anchors.fill: parent
        anchors.leftMargin: menu.width + 16 * Theme.u
        anchors.margins: 16 * Theme.u

        ScraperAccountPage {
            page: view.page
            visible: view.page.section === ScraperOptionsScreen.Account
            width: pane.width
        }
        ScraperOptionList {
            anchors.fill: parent
            focusedRow: visible ? view.page.row : -1
            model: view.page.languages
            subtitle: qsTrId("language_sub")
            title: qsTrId("preferred_language")
            visible: view.page.section === ScraperOptionsScreen.Language

            delegate: CustomRadioButton {
                required property int index
                required property bool isOn
                required property string name

                groupValue: true
                isFocused: index === view.page.row
                title: name
                value: isOn
                width: pane.width

                onChosen: view.page.activateRow(index)
            }
        }
        ScraperOptionList {
            anchors.fill: parent
            focusedRow: visible ? view.page.row : -1
            model: view.page.regions
            subtitle: qsTrId("region_priority_sub")
            title: qsTrId("region_priority")
            visible: view.page.section === ScraperOptionsScreen.Region

            delegate: SettingsRow {
                id: region

                required property string detail
                readonly property bool held: focused && view.page.holdsRegion
                required property int index
                required property string name

                color: held ? Theme.alpha(Theme.primary, 0.22) : fill
                focused: index === view.page.row
                icon: held ? "swap_vert" : "menu"
                title: (index + 1) + ".  " + name
                width: pane.width

                onTapped: view.page.activateRow(index)

                GamepadControl {
                    anchors.verticalCenter: parent.verticalCenter
                    button: "A"
                    height: 22 * Theme.u
                    label: region.held ? qsTrId("confirm") : qsTrId("hint_select")
                    visible: region.focused

                    onTapped: region.tapped()
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignRight
                    size: 10
                    text: region.detail
                    width: 32 * Theme.u
                }
            }
        }
        ScraperOptionList {
            anchors.fill: parent
            focusedRow: visible ? view.page.row : -1
            model: view.page.media
            subtitle: qsTrId("media_sub")
            title: qsTrId("media")
            visible: view.page.section === ScraperOptionsScreen.Media

            delegate: SettingsRow {
                id: option

                required property string detail
                required property string glyph
                required property int index
                required property bool isOn
                required property string name

                focused: index === view.page.row
                icon: glyph
                subtitle: detail
                title: name
                width: pane.width

                onTapped: view.page.activateRow(index)

                CustomToggleSwitch {
                    value: option.isOn

                    onToggled: option.tapped()
                }
            }
        }
    }
}
