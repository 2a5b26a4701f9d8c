#pragma once

#include "support/journey/library_journey.h"
#include "ui/screens/game_list/system_games_list.h"

namespace lb::test {

/// The fixture of a journey on the game list page.
class GameListJourney : public LibraryJourney {
protected:
    /// Starts the application if it is not running, opens the page of that system, and waits for its games.
    SystemGamesList& openSystem(const QString& folderName);

    /// Writes "Game 00.nes" and so on, without pictures.
    void writeNumberedGames(int count);

    /// One second of pure green, with a tone.
    void writeVideo(const QString& system, const QString& stem) const;

    /// Empty when no game is selected.
    [[nodiscard]] QString selectedTitle() const;
    [[nodiscard]] QStringList titles() const;

    SystemGamesList* page = nullptr;
};

} // namespace lb::test
