#pragma once

#include "ui/screens/system_settings/system_settings_tab.h"
#include "ui/widgets/list_model.h"

#include <QCoroTask>

namespace lb {

struct SystemImageRow {
    Q_GADGET
    /// The text key of the title. The subtitle's ends in "_subtitle".
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(bool animated MEMBER animated)
    Q_PROPERTY(bool isCustom MEMBER isCustom)

public:
    QString key;
    QString path;
    bool animated = false;
    bool isCustom = false;
};

/// Gives a system a background and a logo of the user's own. The files are copied into the media folder.
class SystemAppearanceTab : public lb::SystemSettingsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit SystemAppearanceTab(SystemModel system)
        : SystemSettingsTab("SystemAppearanceTabView", std::move(system)) {}

    [[nodiscard]] QAbstractItemModel* rows() override { return &model; }

    void activate(int row) override { pickAndSave(row); }
    /// Returns to the default picture. The copy stays in its folder.
    Q_INVOKABLE void reset(int row);

private:
    void onShow() override { refresh(); }
    void refresh();
    QCoro::Task<> pickAndSave(int row);
    void setCopying(bool on);

    ListModel<SystemImageRow> model;
    bool copying = false;
};

} // namespace lb
