#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// Says that the program must be started again; its only action ends it. Push it as a `Modal`.
class RestartRequiredDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    RestartRequiredDialog() : Screen("RestartRequiredView") {}

    Q_INVOKABLE void confirm();

private:
    void onShow() override;
};

} // namespace lb
