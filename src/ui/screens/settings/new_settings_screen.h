#pragma once

#include "ui/screens/settings/settings_page.h"

namespace lb {

/// The settings tab: a menu, and beside it the page of the selected entry.
class NewSettingsScreen : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList menuItems READ menuItems CONSTANT)
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY contentChanged)
    Q_PROPERTY(lb::SettingsPage* content READ content NOTIFY contentChanged)

public:
    NewSettingsScreen() : Screen("NewSettingsView") {}

    [[nodiscard]] QVariantList menuItems() const;
    [[nodiscard]] int menuIndex() const { return pageIndex; }
    [[nodiscard]] SettingsPage* content() const { return page; }

    /// Shows the entry's page with the menu focused; for "exit", with its button focused.
    Q_INVOKABLE void selectMenuItem(int index);
    /// Also knows "secondary_display" and "launcher", which have no entry in a desktop's menu.
    void showPage(const QString& id);

signals:
    void contentChanged();

private:
    void onShow() override;
    void showPageAt(int index);
    void navigateVertically(int step);
    void navigateLeft();
    void navigateRight();
    void selectCurrent();

    int pageIndex = -1;
    SettingsPage* page = nullptr;
};

} // namespace lb
