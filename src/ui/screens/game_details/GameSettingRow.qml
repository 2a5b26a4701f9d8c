import QtQuick
import Lanternbay

// A row of the card's settings tab.
SettingsRow {
    required property int number
    required property int selectedNumber

    // The row has been selected, and wants to be seen.
    signal reached(real centre)

    accent: Theme.secondary
    border.width: Math.max(1, Theme.u)
    color: focused ? Theme.alpha(Theme.secondary, 0.15) : Theme.alpha(Theme.onSurface, 0.04)
    focused: selectedNumber === number
    subtitleLines: 1

    onFocusedChanged: {
        if (focused)
            reached(y + height / 2);
    }
}
