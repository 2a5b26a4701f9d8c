/*
 * Turns button presses into actions on the page. The card beside the titles is asked first whether
 * it wants select or the directions; what it leaves plays the selected game or moves the
 * selection. While the music library is shown, two of the buttons go to it instead of starting a
 * scrape or the random game dialog. move() tells the pace and then the model, whose signal leads
 * on to onSelectionChanged().
 */
#include "ui/screens/game_list/system_games_list.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/wrap_index.h"
#include "i18n/translation.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/screens/game_views/game_view_mode_menu.h"
#include "ui/screens/music/music_library.h"
#include "ui/widgets/app_notification.h"

namespace lb {
namespace {

// Rows that left and right jump when the card does not take the directions.
constexpr int kPageStep = 10;

} // namespace

void SystemGamesList::takeListInput() {
    takeInput("system_games_list",
              {
                  .onSelect = [this] { pressSelect(); },
                  .onBack = [this] { goBack(); },
                  .onNavigateUp = [this] { navigate(-1, &DetailsTab::moveUp); },
                  .onNavigateDown = [this] { navigate(1, &DetailsTab::moveDown); },
                  .onNavigateLeft = [this] { navigate(-kPageStep, &DetailsTab::moveLeft); },
                  .onNavigateRight = [this] { navigate(kPageStep, &DetailsTab::moveRight); },
                  .onPreviousTab = [this] { stepCardTab(false); },
                  .onNextTab = [this] { stepCardTab(true); },
                  .onFavorite = [this] { toggleFavorite(); },
                  .onXButton = [this] { showViewModeMenu(); },
                  .onSettings = [this] { pressStart(); },
                  .onSelectButton = [this] { pressView(); },
                  .onLeftStickClick = [this] { pressLeftStick(); },
              });
}

void SystemGamesList::pressSelect() {
    if (card() && card()->content()->claimsSelect())
        card()->content()->trigger();
    else
        playSelected();
}

void SystemGamesList::showViewModeMenu() const {
    showGameViewModeMenu();
}

void SystemGamesList::pressStart() {
    if (card())
        card()->content()->pressStart();
}

void SystemGamesList::pressView() {
    if (music())
        music()->pressLoop();
    else
        scrapeSelected();
}

void SystemGamesList::pressLeftStick() {
    if (music())
        music()->pressShuffle();
    else
        showRandomGameDialog();
}

void SystemGamesList::stepCardTab(bool forward) {
    if (card())
        card()->stepTab(forward);
}

void SystemGamesList::navigate(int rows, void (DetailsTab::*inCard)()) {
    if (card() && card()->content()->takesDirections())
        std::invoke(inCard, card()->content());
    else
        move(rows);
}

void SystemGamesList::move(int rows) {
    const int count = model.count();
    if (count == 0)
        return;
    // The sum can lie outside the list: row 4 of 5 plus a page step is 14. It has to be brought
    // into range before it indexes the games, and an empty list has no such row, hence the return
    // above.
    const int row = wrapIndex(model.selectedIndex() + rows, count);
    // Noted before the model is told, because onSelectionChanged() asks isFast() to choose between
    // light and full work. The other way round it would judge by the previous move.
    movement.noteMove(titleOf(model.games()[row]));
    model.select(row);
}

void SystemGamesList::toggleFavorite() {
    if (storeOppositeFavorite())
        AppNotification::showNotification(translate("favorite_updated"), ToastKind::success);
}

bool SystemGamesList::storeOppositeFavorite() {
    if (!model.selectedGame())
        return false;
    // The copy keeps the flag as it was before the toggle, even if the rows are replaced
    // meanwhile. A game with isFavorite false is therefore passed on as true at the end.
    const GameModel game = *model.selectedGame();
    std::optional<bool> favoritesListed;
    try {
        favoritesListed = GameService::toggleFavorite(game);
    } catch (const std::exception& error) {
        // A failure on a music track is only logged; for other games the player also gets a toast.
        if (model.isMusic()) {
            LoggerService::e("Error toggling music favorite: " + errorText(error));
        } else {
            LoggerService::e("Error toggling favorite: " + errorText(error));
            AppNotification::showNotification(translate("error_updating_favorite"), ToastKind::error);
        }
        return false;
    }
    SqliteConfigProvider& library = SqliteConfigProvider::instance();
    if (favoritesListed)
        library.showFavoritesSystem(*favoritesListed);
    else
        library.refreshDetectedSystems(RomCounts::notCounted);
    handleFavoriteToggled(game.key(), !game.isFavorite);
    return true;
}

} // namespace lb
