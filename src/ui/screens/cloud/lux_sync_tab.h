#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The cloud tab. It opens on the choice of a provider; choosing LuxSync replaces that by the account
/// form or the account's overview, whichever fits the signed-in state from then on.
class LuxSyncTab : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex NOTIFY changed)
    /// Null while the providers are shown.
    Q_PROPERTY(lb::Screen* content MEMBER content NOTIFY changed)

public:
    LuxSyncTab() : Screen("LuxSyncTabView") {}

    /// Selects the provider, and opens it if it is available.
    Q_INVOKABLE void choose(int index);

signals:
    void changed();

private:
    void onShow() override;
    void move(int step);
    void followAccount();

    int selectedIndex = 0;
    Screen* content = nullptr;
    bool showsAccount = false;
};

} // namespace lb
