import QtQuick
import Lanternbay

GameViewFooter {
    id: footer

    required property GameCardsScreen page

    name: page.title
    rating: page.rating
    romName: page.fileName
    showRomName: romName !== ""
    textColor: Theme.dark ? "white" : Qt.darker(Theme.onSurface, 1.6)

    onPlay: footer.page.list.playSelected()
}
