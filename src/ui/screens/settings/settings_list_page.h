#pragma once

#include "ui/screens/settings/settings_page.h"
#include "ui/widgets/list_model.h"

namespace lb {

/// One row of a settings page. All texts are already translated.
struct SettingsEntry {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool hasSwitch READ hasSwitch)
    Q_PROPERTY(bool isOn READ switchIsOn)
    Q_PROPERTY(QString chip MEMBER chip)
    Q_PROPERTY(bool opensList MEMBER opensList)
    Q_PROPERTY(QString badge MEMBER badge)
    Q_PROPERTY(QString footnote MEMBER footnote)
    Q_PROPERTY(bool removesFolder MEMBER removesFolder)
    Q_PROPERTY(bool isDisabled MEMBER isDisabled)

public:
    /// The section that begins with this row, if one does.
    QString heading;
    QString icon;
    QString title;
    QString subtitle;

    // The control at the right: a switch, a value, or the icon of an action.
    std::optional<bool> isOn;
    QString chip;
    bool opensList = false;
    QString badge;

    /// A path, shown below the row.
    QString footnote;
    /// The title is a path, and the row warns in the error colour.
    bool removesFolder = false;
    bool isDisabled = false;
    std::function<void()> action;

    [[nodiscard]] bool hasSwitch() const { return isOn.has_value(); }
    [[nodiscard]] bool switchIsOn() const { return isOn.value_or(false); }
};

/// A settings page made of rows, which are built again whenever a setting or the language changes.
class SettingsListPage : public lb::SettingsPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)

public:
    explicit SettingsListPage(QString viewName = "SettingsListView") : SettingsPage(std::move(viewName)) {}

    [[nodiscard]] virtual QString title() const = 0;
    [[nodiscard]] virtual QString subtitle() const { return {}; }
    [[nodiscard]] QAbstractItemModel* entries() { return &rows; }

    [[nodiscard]] int itemCount() const override { return rows.rowCount(); }
    void selectItem(int index) override;

signals:
    void changed();

protected:
    /// A row with the texts of `key` and of `key` followed by "_subtitle".
    [[nodiscard]] static SettingsEntry described(const QString& key, SettingsEntry entry);

    [[nodiscard]] virtual QList<SettingsEntry> buildItems() = 0;
    void onShow() override;
    void rebuild();

private:
    ListModel<SettingsEntry> rows;
};

} // namespace lb
