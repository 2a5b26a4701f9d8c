import QtQuick
import Lanternbay

// Says what its parent does, once the pointer has rested there for a moment. Whoever uses it places it.
Badge {
    id: tip

    property bool pointedAt: false

    color: Theme.onSurface
    height: textHeight + 8 * Theme.u
    radius: 5 * Theme.u
    textColor: Theme.surface
    visible: false
    weight: Font.Normal

    onPointedAtChanged: {
        visible = false;
        if (pointedAt)
            rest.start(500);
        else
            rest.stop();
    }

    Delay {
        id: rest

        onElapsed: tip.visible = true
    }
}
