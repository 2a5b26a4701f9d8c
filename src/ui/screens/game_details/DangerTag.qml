import QtQuick
import Lanternbay

// The small caption of a row whose action cannot be undone.
Badge {
    border.color: enabled ? Theme.alpha(Theme.error, 0.4) : Theme.alpha(Theme.onSurface, 0.1)
    color: enabled ? Theme.alpha(Theme.error, 0.15) : Theme.alpha(Theme.onSurface, 0.05)
    height: 22 * Theme.u
    radius: 6 * Theme.u
    size: 11
    textColor: enabled ? Theme.legible(Theme.error, Theme.surface) : Theme.alpha(Theme.onSurface, 0.3)
    weight: Font.DemiBold
    width: Math.max(60 * Theme.u, textWidth + 16 * Theme.u)
}
