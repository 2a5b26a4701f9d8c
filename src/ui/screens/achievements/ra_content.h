#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The achievements tab: the sign-in form, or the dashboard once there is an account.
class RAContent : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Screen* content MEMBER content NOTIFY contentChanged)

public:
    RAContent();

signals:
    void contentChanged();

private:
    void onShow() override;
    void followAccount();

    Screen* content = nullptr;
    bool showsSignIn = false;
};

} // namespace lb
