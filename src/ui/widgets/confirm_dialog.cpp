/*
 * Puts a question on the navigator as a dialog and hands back its answer as a task to await.
 */
#include "ui/widgets/confirm_dialog.h"

#include "ui/widgets/navigator.h"

namespace lb {

ConfirmDialog::ConfirmDialog(Confirmation question)
    : Screen("ConfirmDialogView"), question(std::move(question)) {}

QCoro::Task<bool> ConfirmDialog::ask(Confirmation question) {
    return Navigator::instance().ask(new ConfirmDialog(std::move(question)), Navigator::Presentation::Dialog);
}

// Only select closes with true; back closes without a value, which counts as no.
void ConfirmDialog::onShow() {
    takeInput(question.layerName, {.onSelect = [this] { close(true); }, .onBack = [this] { close(); }});
}

} // namespace lb
