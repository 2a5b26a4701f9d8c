/*
 * Declares a settings list page with two version strings beside its entries. Both properties are
 * constant, so QML reads them without waiting for a change signal; the entries come from the
 * `buildItems` override.
 */
#pragma once

#include "ui/screens/settings/settings_list_page.h"

namespace lb {

/// The versions, and the links to the project's web pages.
class AboutSettingsContent : public lb::SettingsListPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString systemsVersion READ systemsVersion CONSTANT)

public:
    AboutSettingsContent() : SettingsListPage("AboutSettingsView") {}

    [[nodiscard]] QString title() const override;
    [[nodiscard]] QString appVersion() const;
    [[nodiscard]] QString systemsVersion() const;

private:
    [[nodiscard]] QList<SettingsEntry> buildItems() override;
};

} // namespace lb
