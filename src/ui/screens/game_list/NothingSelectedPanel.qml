import QtQuick
import Lanternbay

ListMessage {
    hint: qsTrId("choose_game_from_list")
    icon: "sports_esports"
    title: qsTrId("select_a_game")
}
