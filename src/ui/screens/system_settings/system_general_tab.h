#pragma once

#include "ui/screens/system_settings/system_settings_tab.h"
#include "ui/widgets/list_model.h"

#include <QCoroTask>

namespace lb {

struct SystemSwitchRow {
    Q_GADGET
    /// The text key of the title. The subtitle's ends in "_subtitle".
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(bool isOn MEMBER isOn)

public:
    QString key;
    bool isOn = false;
};

/// The switches for how a system and its games are named, shown and scanned.
class SystemGeneralTab : public lb::SystemSettingsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit SystemGeneralTab(SystemModel system)
        : SystemSettingsTab("SystemGeneralTabView", std::move(system)) {}

    [[nodiscard]] QAbstractItemModel* rows() override { return &model; }

    /// Flips the switch, provided that the new value can be stored.
    void activate(int row) override;

private:
    void onShow() override { refresh(); }
    void refresh();
    QCoro::Task<> rescan();

    ListModel<SystemSwitchRow> model;
    bool rescanning = false;
};

} // namespace lb
