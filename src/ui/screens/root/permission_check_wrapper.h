#pragma once

#include "ui/widgets/screen.h"

#include <functional>

namespace lb {

/// The first page: the setup wizard on a first run, and the main interface from then on.
class PermissionCheckWrapper : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Screen* content MEMBER content NOTIFY contentChanged)

public:
    /// While this preference is on, no start shows the wizard.
    static constexpr auto kSetupCompletedPreference = "setup_completed_prefs";

    explicit PermissionCheckWrapper(std::function<Screen*()> createMainInterface)
        : Screen("PermissionCheckView"), createMainInterface(std::move(createMainInterface)) {}

signals:
    void contentChanged();

private:
    void onShow() override;
    void checkInitialSetup();
    void completeSetup();
    void showContent(Screen* screen);

    std::function<Screen*()> createMainInterface;
    Screen* content = nullptr;
};

} // namespace lb
