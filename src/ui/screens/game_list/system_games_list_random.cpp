#include "ui/screens/game_list/system_games_list.h"

#include "ui/screens/random_game/launch_countdown.h"
#include "ui/screens/random_game/random_game_dialog.h"
#include "ui/widgets/navigator.h"

namespace lb {

void SystemGamesList::showRandomGameDialog() {
    if (!isShown() || model.count() == 0)
        return;
    auto* dialog = new RandomGameDialog(model.games(), system());
    connect(dialog, &RandomGameDialog::picked, this, [this](const GameKey& game) { playPicked(game); });
    Navigator::instance().push(dialog, Navigator::Presentation::Modal);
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
