/*
 * Turns buttons, taps, swipes and the wheel into selections, and keeps the letter bar, card style
 * and background in line with the list and settings. onShow connects the handlers and then runs
 * them once itself, since the present state sends no signal.
 */
#include "ui/screens/game_views/games_carousel.h"

#include "audio/sfx_service.h"
#include "library/sqlite_config_provider.h"
#include "ui/screens/game_views/card_settings.h"
#include "ui/screens/main/app_navigation.h"

#include <QWheelEvent>

namespace lb {

void GamesCarousel::onShow() {
    GameCardsScreen::onShow();
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this,
            &GamesCarousel::followSettings);
    connect(&games(), &GameListModel::contentsChanged, this, &GamesCarousel::indexLetters);
    // The page leaves the background alone in "all" and "favorites"; the carousel never does.
    connect(&games(), &GameListModel::selectionChanged, this, [this] { publishBackground(games()); });
    followSettings();
    indexLetters();
    publishBackground(games());

    NavigationCallbacks input = AppNavigation::withTabSwitching(pageActions());
    input.onNavigateLeft = [this] { step(-1); };
    input.onNavigateRight = [this] { step(1); };
    takeInput("games_carousel", std::move(input));
}

void GamesCarousel::followSettings() {
    const bool fanart = SqliteConfigProvider::instance().config().gameCarouselCardStyle != kBoxCards;
    if (std::exchange(fanartStyle, fanart) != fanart)
        emit styleChanged();
}

void GamesCarousel::indexLetters() {
    const LetterIndex previous = std::exchange(index, LetterIndex(games().games()));
    // The index has been replaced by now, so letter taps find the right rows even when the letters
    // are the same.
    if (previous.letters() == index.letters())
        return;
    emit lettersChanged();
    // currentLetter is announced by this signal, and its number may have shifted though the same
    // game is selected.
    emit selectionChanged();
}

void GamesCarousel::step(int rows) {
    // The upper bound is applied last, so an empty list gives -1, which select ignores.
    select(std::min(std::max(games().selectedIndex() + rows, 0), games().count() - 1));
}

void GamesCarousel::tap(int row) {
    SfxService::instance().playNavSound();
    select(row);
}

void GamesCarousel::swipeTo(int row) {
    if (!std::exchange(swipeSounded, true))
        SfxService::instance().playNavSound();
    select(row);
}

void GamesCarousel::turnWheel(QPoint angleDelta) {
    // The axis with the larger movement counts. Subtracting makes a positive angle step back
    // towards the first game.
    wheelAngle -= std::abs(angleDelta.x()) > std::abs(angleDelta.y()) ? angleDelta.x() : angleDelta.y();
    const int notches = wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    // Keeps the rest for the next event: with 120 to a notch, 150 makes one step and leaves 30,
    // and -150 leaves -30.
    wheelAngle %= QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    SfxService::instance().playNavSound();
    step(notches);
}

} // namespace lb
