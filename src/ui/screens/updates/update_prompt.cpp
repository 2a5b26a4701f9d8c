#include "ui/screens/updates/update_prompt.h"

namespace lb {

UpdatePrompt::UpdatePrompt(Offer offer) : Screen("UpdatePromptView"), offer(std::move(offer)) {}

void UpdatePrompt::onShow() {
    // Escape leaves too: this dialog may be waiting on a server, and every way back must get out of it.
    const auto onKey = [this](int key) {
        if (key != Qt::Key_Escape)
            return false;
        postpone();
        return true;
    };
    takeInput(offer.layerName,
              {.onSelect = [this] { accept(); }, .onBack = [this] { postpone(); }, .onKey = onKey});
}

void UpdatePrompt::accept() {
    if (!isShown() || isUpdating)
        return;
    cancel = {};
    startUpdate(cancel.get_token());
}

void UpdatePrompt::postpone() {
    // The service cleans up after itself; this dialog waits for nothing.
    cancel.request_stop();
    close(false);
}

void UpdatePrompt::showProgress(double fraction, const QString& status) {
    isUpdating = true;
    progress = fraction;
    statusText = status;
    emit changed();
}

void UpdatePrompt::returnToIdle() {
    isUpdating = false;
    progress = 0;
    emit changed();
}

} // namespace lb
