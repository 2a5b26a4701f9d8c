import Lanternbay

SettingsEntryList {
    required property SettingsListPage page

    listPage: page
}
