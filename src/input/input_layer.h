#pragma once

#include "input/gamepad_navigation.h"
#include "input/gamepad_navigation_manager.h"

namespace lb {

/// A screen's place on the layer stack, and its input, for as long as the object lives.
class InputLayer {
public:
    /// `depth` is the place of the screen's route in the page stack: a screen that is rebuilt beneath an open
    /// dialog joins the stack beneath it. `onActivated` runs each time the layer gets the input, perhaps
    /// before this returns.
    InputLayer(QString name, int depth, NavigationCallbacks callbacks,
               std::function<void()> onActivated = {});
    ~InputLayer();

    [[nodiscard]] bool isActive() const { return navigation->isActive(); }

private:
    void offerKeys(std::function<bool(int)> onKey);

    QObject keyListener;
    std::optional<GamepadNavigation> navigation;
    GamepadNavigationManager::LayerId id{};
};

} // namespace lb
