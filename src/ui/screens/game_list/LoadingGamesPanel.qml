import QtQuick
import Lanternbay

Panel {
    height: message.height + 48 * Theme.u
    radius: 16 * Theme.u
    width: message.width + 32 * Theme.u

    function spinnerHasPictureIn(place: Item): bool {
        return spinner.hasPictureIn(place);
    }

    ListMessage {
        id: message

        anchors.centerIn: parent
        hint: qsTrId("preparing_library")
        title: qsTrId("loading_games")

        tileContent: Spinner {
            id: spinner

            anchors.centerIn: parent
            size: 30
        }
    }
}
