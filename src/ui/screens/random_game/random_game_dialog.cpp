/*
 * Runs a spin on a repeating timer: spin() draws a target and a starting game, tick() changes the
 * shown one, and the last tick sets revealed, which lets play() and reroll() act.
 */
#include "ui/screens/random_game/random_game_dialog.h"

#include "audio/sfx_service.h"
#include "ui/screens/game_list/game_list_model.h"

#include <QRandomGenerator>

namespace lb {
namespace {

constexpr Milliseconds kTickPeriod = 80ms;
/// A spin shows this many games at random, and then steps towards its target until `kSpinTicks`.
constexpr int kRandomTicks = 14;
constexpr int kSpinTicks = 18;

} // namespace

RandomGameDialog::RandomGameDialog(OrderedGames games, SystemModel system)
    : Screen(games.isEmpty() ? "NoRandomGameView" : "RandomGameDialogView"), games(std::move(games)),
      system(std::move(system)) {}

void RandomGameDialog::onShow() {
    takeInput("random_game_dialog", {.onSelect = [this] { play(); },
                                     .onBack = [this] { close(); },
                                     .onSelectButton = [this] { reroll(); }});
    if (!games.isEmpty())
        spin();
}

QString RandomGameDialog::title() const {
    return titleOf(shownGame());
}

QString RandomGameDialog::systemName() const {
    if (!isAggregateSystem(system))
        return system.realName;
    const GameModel& game = shownGame();
    return game.systemRealName.isEmpty() ? game.systemFolderName : game.systemRealName;
}

// The bound is exclusive and must be above zero, so this needs a list with games; onShow() does
// not spin without any.
int RandomGameDialog::draw() const {
    return QRandomGenerator::global()->bounded(static_cast<int>(games.size()));
}

void RandomGameDialog::spin() {
    target = draw();
    current = draw();
    ticks = 0;
    revealed = false;
    timer.every(kTickPeriod, [this] { tick(); });
    emit changed();
}

// Ticks 1 to 14 show random games, 15 to 18 step one index towards the target, and tick 19 jumps
// to it, about 19 * 80 = 1520 ms after the start. From index 10 with target 3 the steps show 9, 8,
// 7 and 6, and then 3.
void RandomGameDialog::tick() {
    if (++ticks > kSpinTicks) {
        timer.stop();
        current = target;
        revealed = true;
        SfxService::instance().playEnterSound();
    } else {
        current = ticks <= kRandomTicks ? draw() : current + std::clamp(target - current, -1, 1);
        if (ticks % 2 == 0)
            SfxService::instance().playNavSound();
    }
    emit changed();
}

void RandomGameDialog::reroll() {
    if (revealed && isShown())
        spin();
}

void RandomGameDialog::play() {
    // Without games revealed stays false, so shownGame() below is not reached with an empty list.
    if (!revealed || !isShown())
        return;
    SfxService::instance().playEnterSound();
    close(true);
    emit picked(shownGame().key());
}

} // namespace lb
