/*
 * Follows the phases of the launch manager and turns each into a status text, and the last one
 * into its own closing. The select, back and dismiss keys tell the manager that the user wants
 * out; they do not close the dialog themselves.
 */
#include "ui/screens/launch/game_launch_dialog.h"

#include "i18n/translation.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "ui/screens/game_list/game_list_model.h"
#include "ui/themes/system_art.h"

namespace lb {
namespace {

constexpr Milliseconds kCloseDelay = 1s;
constexpr std::array kDismissKeys{Qt::Key_Return, Qt::Key_Space,     Qt::Key_Z,
                                  Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_X};

void dismissSession() {
    GameLaunchManager::instance().userDismiss();
}

bool handleKey(int key) {
    if (std::ranges::find(kDismissKeys, key) == kDismissKeys.end())
        return false;
    dismissSession();
    return true;
}

// Phases other than launching and playing read as closing, syncing and closed among them.
QString statusTextOf(GameLaunchPhase phase) {
    if (phase == GameLaunchPhase::launching)
        return translate("launching_game");
    return phase == GameLaunchPhase::playing ? translate("game_executing") : translate("closing_game");
}

} // namespace

GameLaunchDialog::GameLaunchDialog(const SystemModel& system, const GameModel& game)
    : Screen("GameLaunchDialogView"), gameName(titleOf(game)),
      wheel(GameMedia(system).image(game, MediaType::kWheels)), systemLogo(systemArt(system).shippedLogo) {}

void GameLaunchDialog::onShow() {
    takeInput("game_launch_dialog",
              {.onSelect = dismissSession, .onBack = dismissSession, .onKey = handleKey});
    connect(&GameLaunchManager::instance(), &ChangeNotifier::changed, this, &GameLaunchDialog::followPhase);
    // The signal tells of later changes, so the phase reached by now is read here.
    followPhase();
}

void GameLaunchDialog::onLeave() {
    // The user may leave within the delay, and the timer would then close a screen that has
    // already left.
    closeTimer.stop();
    GameLaunchManager::instance().onDialogDisposed();
}

void GameLaunchDialog::followPhase() {
    GameLaunchManager& manager = GameLaunchManager::instance();
    const std::optional<GameLaunchPhase> phase = manager.phase();
    // Without a phase the last text stays as it is.
    if (!isShown() || !phase)
        return;
    statusText = statusTextOf(*phase);
    savesNote = manager.startedUnprepared() ? translate("saves_not_in_time") : QString();
    emit statusTextChanged();

    // The branch is chosen by the copy taken above, so whatever `completeClose` does to the
    // manager's phase cannot lead this pass into the second branch as well.
    if (phase == GameLaunchPhase::syncing) {
        GameService::instance().endGameSession();
        manager.completeClose();
    } else if (phase == GameLaunchPhase::closed) {
        closeTimer.once(kCloseDelay, [this] { close(); });
    }
}

} // namespace lb
