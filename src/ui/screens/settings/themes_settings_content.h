#pragma once

#include "ui/screens/settings/settings_grid_page.h"

#include <QCoroTask>

namespace lb {

/// A card for no theme pack, and one for each pack of the repository.
class ThemesSettingsContent : public lb::SettingsGridPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasRepository READ hasRepository CONSTANT)
    Q_PROPERTY(bool downloading READ isDownloading NOTIFY changed)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY changed)

public:
    ThemesSettingsContent() : SettingsGridPage("ThemesSettingsView") {}

    [[nodiscard]] bool isLoading() const;
    /// Without a repository, no pack is to be had, and that is no failure.
    [[nodiscard]] static bool hasRepository();
    [[nodiscard]] bool isDownloading() const;
    [[nodiscard]] double downloadProgress() const;

    void selectItem(int index) override { confirmAndApply(index); }
    void tapItem(int index) override;
    Q_INVOKABLE void logFailedPreview(int index) const;

signals:
    void changed();

private:
    void onShow() override;
    void rebuild();
    QCoro::Task<> confirmAndApply(int index);
};

} // namespace lb
