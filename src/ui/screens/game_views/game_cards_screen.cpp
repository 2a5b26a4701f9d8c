/*
 * Forwards buttons and selections to the owning page, and tells selections made through select
 * from those made elsewhere. For this, select notes its row in knownRow, and the handler connected
 * in onShow compares that with the model's new index.
 */
#include "ui/screens/game_views/game_cards_screen.h"

namespace lb {

GameCardsScreen::GameCardsScreen(QString viewName, SystemGamesList& list)
    : Screen(std::move(viewName)), owner(list), knownRow(games().selectedIndex()) {}

void GameCardsScreen::onShow() {
    connect(&games(), &GameListModel::selectionChanged, this, [this] {
        // After select(5) both sides are 5, so nothing was imposed; if the page then picks 9, the
        // noted 5 differs.
        const bool imposed = std::exchange(knownRow, games().selectedIndex()) != games().selectedIndex();
        emit selectionChanged();
        if (imposed)
            emit selectionImposed();
    });
}

QString GameCardsScreen::fileName() const {
    return selectedGame().nameIsScrapedTitle ? selectedGame().romname : QString();
}

const GameModel& GameCardsScreen::selectedGame() const {
    static const GameModel none;
    const GameModel* game = games().selectedGame();
    return game ? *game : none;
}

NavigationCallbacks GameCardsScreen::pageActions() const {
    return {
        .onSelect = [this] { owner.playSelected(); },
        .onBack = [this] { owner.goBack(); },
        .onFavorite = [this] { owner.toggleFavorite(); },
        .onXButton = [this] { owner.showViewModeMenu(); },
        .onSettings = [] {}, // Start belongs to the details card; here it only makes its sound.
        .onSelectButton = [this] { owner.scrapeSelected(); },
        .onLeftStickClick = [this] { owner.showRandomGameDialog(); },
    };
}

void GameCardsScreen::select(int row) {
    // Also turns away the -1 that a step in an empty list produces.
    if (row < 0 || row >= games().count())
        return;
    // Has to come before the page is told, or the handler would take this selection for an imposed
    // one.
    knownRow = row;
    owner.select(row);
}

} // namespace lb
