import QtQuick
import Lanternbay

// The settings row, tinted so that it stands out on a dialog's card.
SettingsRow {
    color: focused ? Theme.alpha(accent, 0.12) : Theme.alpha(Theme.onSurface, 0.04)
}
