#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// All that a second display shows: a welcome card in the palette of the desktop's light or dark mode.
/// It takes no input and reads no data.
class SecondaryScreen : public lb::Screen {
public:
    SecondaryScreen() : Screen("SecondaryScreenView") {}

private:
    void onShow() override;
};

} // namespace lb
