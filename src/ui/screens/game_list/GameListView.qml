pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The left column of the list layout: what the pad can do, the system's name, and one row for each game.
Item {
    id: column

    required property SystemGamesList page

    GameListHints {
        id: hints

        list: column.page
        spacing: 5 * Theme.u
        x: pill.x + (pill.width - width) / 2
        y: 8 * Theme.u
    }
    Rectangle {
        id: pill

        border.color: Theme.alpha(Theme.primary, 0.4)
        color: Theme.alpha(Theme.primary, 0.2)
        height: 22 * Theme.u
        radius: height / 2
        width: column.width - x
        x: 8 * Theme.u
        y: hints.y + hints.height + 6 * Theme.u

        Label {
            anchors.centerIn: parent
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            objectName: "systemCaption"
            size: 11
            text: column.page.caption
            width: pill.width - pill.height
        }
    }
    TitleList {
        anchors.bottom: parent.bottom
        anchors.top: pill.bottom
        anchors.topMargin: 6 * Theme.u
        fast: column.page.pace.fast
        games: column.page.games
        width: column.width

        delegate: GameTitleRow {
            required property int index

            selected: index === column.page.games.selectedIndex

            onTapped: {
                Sfx.nav();
                column.page.select(index);
            }
        }
    }
}
