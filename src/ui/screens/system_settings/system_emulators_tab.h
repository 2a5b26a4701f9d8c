#pragma once

#include "ui/screens/system_settings/emulator_list_item.h"
#include "ui/screens/system_settings/system_settings_tab.h"
#include "ui/widgets/list_model.h"

#include <QCoroTask>
#include <QQuickItem>

namespace lb {

/// Decides which emulator or core starts a system's games, and where the emulators are.
class SystemEmulatorsTab : public lb::SystemSettingsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Why the list could not be loaded; empty when it was.
    Q_PROPERTY(QString errorMessage MEMBER errorMessage NOTIFY loaded)

public:
    /// `stepTab` keeps the dialog's tab buttons working while the core menu has the input.
    SystemEmulatorsTab(SystemModel system, std::function<void(int step)> stepTab)
        : SystemSettingsTab("SystemEmulatorsTabView", std::move(system)), stepTab(std::move(stepTab)) {}

    [[nodiscard]] QAbstractItemModel* rows() override { return &model; }

    /// Opens the core menu, or makes a standalone emulator the default; nothing without an executable.
    /// After a failed load it tries that again.
    void activate(int row) override;
    /// Reads the rows and highlights the default one.
    Q_INVOKABLE void load();
    Q_INVOKABLE void pickExecutable(int row) { configurePath(model.items().at(row)); }
    /// The view names the item that the core menu drops from.
    Q_INVOKABLE void setCoreButton(QQuickItem* item) { coreButton = item; }

signals:
    void loaded();

private:
    void onShow() override { load(); }
    void openCoreMenu(const QList<CoreEmulatorModel>& cores);
    /// `kind` is for the log.
    void setAsDefault(const QString& name, const QString& kind, const std::function<void()>& write);
    QCoro::Task<> configurePath(EmulatorListItem item);

    ListModel<EmulatorListItem> model;
    QString errorMessage;
    std::function<void(int step)> stepTab;
    QPointer<QQuickItem> coreButton;
};

} // namespace lb
