#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The second between a random pick and its start. Pushed as an overlay it shows nothing and keeps the pad
/// and the pointer from the page, so that nothing can change or double the launch.
/// It closes as accepted when the time is up, and as not accepted on Back.
class LaunchCountdown : public Screen {
public:
    LaunchCountdown() : Screen("LaunchCountdownView") {}

    void dismiss() override {}

private:
    void onShow() override {
        takeInput("random_pick", {.onBack = [this] { close(); }});
        timer.once(1s, [this] { close(true); });
    }

    Timer timer;
};

} // namespace lb
