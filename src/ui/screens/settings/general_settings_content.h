#pragma once

#include "ui/screens/settings/settings_list_page.h"

#include <QPointF>

namespace lb {

/// The switches that hold for the whole application, and its language.
class GeneralSettingsContent : public lb::SettingsListPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    GeneralSettingsContent() : SettingsListPage("GeneralSettingsView") {}

    [[nodiscard]] QString title() const override;

    /// `anchor` is the middle of the language row's right edge, in fractions of the window's size.
    Q_INVOKABLE void showLanguagePicker(QPointF anchor);

signals:
    /// Only the view knows where that row is. It answers with `showLanguagePicker`.
    void languagePickerWanted(int row);

private:
    void onShow() override;
    [[nodiscard]] QList<SettingsEntry> buildItems() override;
};

} // namespace lb
