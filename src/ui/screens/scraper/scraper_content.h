#pragma once

#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// The scraper tab: the sign-in screen, or the options once there is an account.
class ScraperContent : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Null until the keyring has answered.
    Q_PROPERTY(lb::Screen* content MEMBER content NOTIFY contentChanged)

public:
    ScraperContent() : Screen("ScraperContentView") {}

signals:
    void contentChanged();

private:
    void onShow() override;
    QCoro::Task<> followAccount();

    Screen* content = nullptr;
    bool showsOptions = false;
};

} // namespace lb
