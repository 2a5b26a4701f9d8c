#include "ui/screens/game_list/system_games_list.h"

#include "ui/screens/game_list/input_hold.h"
#include "ui/screens/random_game/launch_countdown.h"
#include "ui/screens/random_game/random_game_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

/// A wheel or a button that the player is still letting go of as the dialog closes must not act on the page.
constexpr Milliseconds kInputBackAfterRandomDialog = 100ms;
/// A wheel that still turns when the input comes back, its notches spaced by late frames, is one gesture
/// that began on the dialog: the page gets the wheel back once it has rested this long.
constexpr Milliseconds kHeldWheelRest = 200ms;

} // namespace

void SystemGamesList::showRandomGameDialog() {
    if (!isShown() || model.count() == 0)
        return;
    auto* dialog = new RandomGameDialog(model.games(), system());
    connect(dialog, &RandomGameDialog::picked, this, [this](const GameKey& game) { playPicked(game); });
    holdInputForRandomDialog(dialog);
    Navigator::instance().push(dialog, Navigator::Presentation::Modal);
}

void SystemGamesList::holdInputForRandomDialog(Screen* dialog) {
    randomDialogRelease.stop();
    if (!randomDialogHold)
        randomDialogHold = showChild<InputHold>("random_dialog");
    randomDialog = dialog;
    emit pointerHeldChanged();

    connect(dialog, &Screen::closed, this, [this] {
        randomDialogRelease.once(kInputBackAfterRandomDialog, [this] {
            if (!isShown())
                return;
            dropChild(randomDialogHold);
            emit pointerHeldChanged();
        });
    });
    // The dialog's route lets the pointer through while it fades out.
    connect(dialog, &QObject::destroyed, this, &SystemGamesList::pointerHeldChanged);
}

void SystemGamesList::ignoreHeldWheel() {
    heldWheelRest.once(kHeldWheelRest, [this] { emit pointerHeldChanged(); });
}

QCoro::Task<> SystemGamesList::playPicked(GameKey game) {
    if (model.indexOf(game) < 0)
        co_return;
    select(model.indexOf(game));

    const Guard shown = guard();
    const bool due =
        co_await Navigator::instance().ask(new LaunchCountdown, Navigator::Presentation::Overlay);
    if (!shown)
        co_return;
    if (!due) {
        goBack();
    } else if (const int row = model.indexOf(game); row >= 0) {
        // A scan or a scrape may have moved the rows meanwhile.
        select(row);
        playSelected();
    }
}

} // namespace lb
