import QtQuick
import Lanternbay

// What the pad can do in every layout of a game list. Children add to the row.
Row {
    id: hints

    required property SystemGamesList list
    property string viewIcon: "grid_view"

    PadHintChip {
        accent: Theme.error
        foreground: Theme.onError
        icon: "arrow_back"
        image: "gamepad/Xbox_B_button.png"
        objectName: "backChip"

        onTapped: hints.list.goBack()
    }
    PadHintChip {
        icon: hints.viewIcon
        image: "gamepad/Xbox_X_button.png"
        objectName: "viewModeChip"

        onTapped: {
            Sfx.nav();
            hints.list.showViewModeMenu();
        }
    }
    PadHintChip {
        icon: "casino"
        image: "gamepad/Left Stick Click.png"
        objectName: "randomChip"

        onTapped: hints.list.showRandomGameDialog()
    }
}
