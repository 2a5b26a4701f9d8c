/*
 * Looks up what goes with the selected game once the selection rests: run() reads the description
 * and sets the background straight away, and leaves the save check to a timer. During a run
 * through the list only the background follows. Failures of the save check and of the description
 * are logged and go no further.
 */
#include "ui/screens/game_list/selection_work.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/game_lists.h"
#include "online/cloud/sync_manager.h"
#include "ui/screens/game_list/game_list_model.h"
#include "ui/themes/system_background_provider.h"

namespace lb {
namespace {

constexpr Milliseconds kSaveDetectionDelay = 600ms;

} // namespace

QCoro::Task<> detectSaves(GameModel game, QString failureText) {
    try {
        co_await SyncManager::instance().requireActive().detectGameSaveFiles(game);
    } catch (const std::exception& error) {
        LoggerService::e(failureText + errorText(error));
    }
}

void publishBackground(const GameListModel& games) {
    const GameModel* game = games.selectedGame();
    if (!game)
        return;
    const QString image = games.media().backdrop(*game);
    SystemBackgroundProvider::instance().updateImage(
        image.isEmpty() ? "assets/images/systems/logos/" + games.system().id + ".webp" : image);
}

void SelectionWork::run() {
    const GameModel* game = games.selectedGame();
    if (!game)
        return;
    // Each new call starts the wait again, so quick changes end in one check. The selection is
    // read afresh when the timer fires, since the pointer above need not outlive 600 ms of list
    // changes.
    saveDetection.once(kSaveDetectionDelay, [this] {
        if (const GameModel* selected = games.selectedGame())
            detectSaves(*selected, "Game save detection failed: ");
    });
    loadDescription(*game);
    updateBackground();
}

void SelectionWork::updateBackground() const {
    if (!games.isAggregate())
        publishBackground(games);
}

std::optional<QString> SelectionWork::localizedDescription() const {
    const GameModel* game = games.selectedGame();
    // The key check holds back the previous game's description while the selection has moved on
    // but run() has not been called for it yet.
    return game && game->key() == describedGame ? description : std::nullopt;
}

void SelectionWork::loadDescription(const GameModel& game) {
    describedGame = game.key();
    description.reset();
    try {
        if (const QString& systemId = games.systemOf(game).id; !systemId.isEmpty())
            description = SqliteService::getLocalizedGameDescription(game.romname, systemId);
    } catch (const std::exception& error) {
        LoggerService::e("Localized description loading failed: " + errorText(error));
    }
}

} // namespace lb
