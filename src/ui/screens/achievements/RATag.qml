import QtQuick
import Lanternbay

// A few words on a tinted pill.
Badge {
    property color accent: Theme.primary

    color: Theme.alpha(accent, 0.2)
    textColor: Theme.mix(accent, Theme.onSurface, Theme.dark ? 0.55 : 0.85)
    visible: text !== ""
    weight: Font.DemiBold
    width: visible ? implicitWidth : 0
}
