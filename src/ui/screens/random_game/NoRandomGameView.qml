import QtQuick
import Lanternbay

DialogFrame {
    id: view

    required property RandomGameDialog page

    cardWidth: 260
    icon: "casino"
    title: qsTrId("no_games_available")

    Button {
        text: qsTrId("close")
        width: view.contentWidth

        onTapped: view.page.close()
    }
}
