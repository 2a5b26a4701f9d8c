pragma ComponentBehavior: Bound
import QtQuick
import Lanternbay

// The music system's logo over one row for each track.
Item {
    id: column

    required property MusicLibrary library

    Item {
        id: header

        height: 60 * Theme.u
        width: column.width - x
        x: 8 * Theme.u

        Picture {
            id: own

            anchors.fill: parent
            anchors.margins: 8 * Theme.u
            source: column.library.logo
            version: column.library.logoVersion
        }
        Picture {
            id: shipped

            anchors.fill: own
            source: column.library.shippedLogo
            visible: own.failed
        }
        SystemLogoFallback {
            anchors.fill: own
            color: Theme.onSurface
            realName: column.library.systemName || undefined
            shortName: column.library.systemShortName || undefined
            size: 32
            visible: own.failed && shipped.failed
        }
    }
    TitleList {
        anchors.bottom: parent.bottom
        anchors.top: header.bottom
        fast: column.library.list.pace.fast
        games: column.library.list.games
        width: column.width

        delegate: GameTitleRow {
            id: row

            required property int index

            indent: marks.width > 0 ? marks.width + 6 * Theme.u : 0
            selected: index === column.library.list.games.selectedIndex

            onTapped: {
                Sfx.nav();
                column.library.list.select(index);
            }

            Row {
                id: marks

                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * Theme.u
                width: (pulse.visible ? pulse.width : 0) + (loop.visible ? loop.width : 0) + (pulse.visible && loop.visible ? spacing : 0)
                x: 8 * Theme.u

                PulsatingIndicator {
                    id: pulse

                    color: row.textColor
                    visible: row.index === column.library.playingRow
                }
                Icon {
                    id: loop

                    color: Theme.alpha(row.textColor, 0.8)
                    name: "repeat_one"
                    objectName: "loopMark"
                    size: 14
                    visible: row.index === column.library.loopingRow
                }
            }
        }
    }
}
