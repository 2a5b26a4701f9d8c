#pragma once

#include "ui/screens/system_settings/system_settings_tab.h"

namespace lb {

/// The settings of one system: its switches, its emulator and its pictures. Each change is stored at once.
class SystemEmulatorSettingsDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString systemName READ systemName CONSTANT)
    /// The text key of each tab's label.
    Q_PROPERTY(QStringList tabKeys MEMBER tabKeys CONSTANT)
    Q_PROPERTY(int currentTab MEMBER currentTab NOTIFY tabChanged)
    Q_PROPERTY(lb::SystemSettingsTab* tab READ tab NOTIFY tabChanged)

public:
    explicit SystemEmulatorSettingsDialog(SystemModel system)
        : Screen("SystemSettingsDialogView"), system(std::move(system)) {}

    [[nodiscard]] const QString& systemName() const { return system.realName; }
    [[nodiscard]] SystemSettingsTab* tab() const { return tabs.value(currentTab); }

    Q_INVOKABLE void showTab(int index);

signals:
    void tabChanged();

private:
    void onShow() override;
    void addTab(const QString& key, SystemSettingsTab* added);
    void stepTab(int step);

    SystemModel system;
    /// All of them stay while the dialog does, and so keep their highlighted rows.
    QList<SystemSettingsTab*> tabs;
    QStringList tabKeys;
    int currentTab = 0;
};

} // namespace lb
