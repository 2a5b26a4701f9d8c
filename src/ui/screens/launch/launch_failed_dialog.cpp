/*
 * Fills a dialog with the texts of a failed launch and hands it to the navigator, whose task goes
 * back to the caller. The texts are set before `ask`, because the properties are constant and have
 * no signal to announce a later value.
 */
#include "ui/screens/launch/launch_failed_dialog.h"

#include "i18n/translation.h"
#include "ui/screens/game_list/game_list_model.h"
#include "ui/widgets/navigator.h"

namespace lb {

QCoro::Task<bool> LaunchFailedDialog::showFailure(const GameModel& game, const GameLaunchResult& result) {
    auto* dialog = new LaunchFailedDialog;
    dialog->headline = translate("unable_to_launch", {{"name", titleOf(game)}});
    // A result without a title still gets a reason to show.
    dialog->reason = result.title.isEmpty() ? translate("unknown_error") : result.title;
    dialog->details = result.message;
    return Navigator::instance().ask(dialog, Navigator::Presentation::Dialog);
}

QCoro::Task<bool> LaunchFailedDialog::showError(const GameModel& game, const QString& error) {
    auto* dialog = new LaunchFailedDialog;
    // `reason` stays empty on this path, and the error text goes into `details`.
    dialog->unexpected = true;
    dialog->headline = translate("unexpected_launch_error", {{"name", titleOf(game)}});
    dialog->details = error;
    return Navigator::instance().ask(dialog, Navigator::Presentation::Dialog);
}

void LaunchFailedDialog::onShow() {
    const auto finish = [this] { close(); };
    takeInput("launch_failed_dialog", {.onSelect = finish, .onBack = finish, .onSettings = finish});
}

} // namespace lb
