#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// A part of a screen with no view that takes the pad and the keyboard and does nothing with them, so that
/// the rest of that screen gets neither for as long as it is shown.
class InputHold : public lb::Screen {
    Q_OBJECT

public:
    explicit InputHold(QString layerName) : Screen(QString()), layerName(std::move(layerName)) {}

private:
    void onShow() override { takeInput(layerName, {}); }

    const QString layerName;
};

} // namespace lb
