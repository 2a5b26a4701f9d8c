#include "ui/screens/updates/update_prompt.h"

namespace lb {

UpdatePrompt::UpdatePrompt(Offer offer) : Screen("UpdatePromptView"), offer(std::move(offer)) {}

void UpdatePrompt::onShow() {
    takeInput(offer.layerName, {.onSelect = [this] { accept(); }, .onBack = [this] { postpone(); }});
}

void UpdatePrompt::accept() {
    if (isShown() && !isUpdating)
        startUpdate();
}

void UpdatePrompt::postpone() {
    if (!isUpdating)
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
