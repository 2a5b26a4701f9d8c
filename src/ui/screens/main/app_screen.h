#pragma once

#include "base/app_wide.h"
#include "ui/screens/main/app_tabs.h"
#include "ui/widgets/screen.h"

namespace lb {

class HeaderBar;

/// The main screen: the content of one tab, with the header bar over its top edge.
class AppScreen : public lb::Screen, public AppWide<AppScreen> {
    Q_OBJECT
    Q_MOC_INCLUDE("ui/screens/main/header_bar.h")
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Screen* content READ content NOTIFY tabChanged)
    Q_PROPERTY(lb::HeaderBar* header READ header NOTIFY headerChanged)

public:
    AppScreen() : Screen("AppScreenView") {}

    /// An index of `appTabs`.
    [[nodiscard]] int currentTab() const { return tab; }
    [[nodiscard]] Screen* content() const { return tabContent; }
    /// Null while the library is still starting.
    [[nodiscard]] HeaderBar* header() const { return headerBar; }

    /// Discards the old tab's content. Chosen again, a tab stays as it is, but for the systems tab,
    /// which goes back to its first card.
    void selectTab(int index);

signals:
    void tabChanged();
    void headerChanged();

private:
    void onShow() override;
    void showContent();
    void updateHeader();

    int tab = kSystemsTab;
    Screen* tabContent = nullptr;
    HeaderBar* headerBar = nullptr;
};

} // namespace lb
