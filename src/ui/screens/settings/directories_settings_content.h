/*
 * Declares the directories page and the value type behind its two progress panels. The page builds
 * a fresh `SettingsProgress` each time QML reads `relocation` or `scan`; the struct's own
 * properties are constant, so new numbers arrive only with a new struct.
 */
#pragma once

#include "ui/screens/settings/settings_list_page.h"

#include <QCoroTask>

namespace lb {

/// What a progress panel of the directories page shows.
struct SettingsProgress {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool running MEMBER running CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(bool indeterminate MEMBER indeterminate CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)

public:
    bool running = false;
    QString title;
    double fraction = 0;
    // Set for a scan whose total is not above zero; a relocation leaves it false.
    bool indeterminate = false;
    QString detail;
};

/// Where the user data is kept, and the ROM folders.
class DirectoriesSettingsContent : public lb::SettingsListPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::SettingsProgress relocation READ relocation NOTIFY progressChanged)
    Q_PROPERTY(lb::SettingsProgress scan READ scan NOTIFY progressChanged)

public:
    DirectoriesSettingsContent() : SettingsListPage("DirectoriesSettingsView") {}

    [[nodiscard]] QString title() const override;
    [[nodiscard]] QString subtitle() const override;
    [[nodiscard]] SettingsProgress relocation() const;
    [[nodiscard]] SettingsProgress scan() const;

    void tapItem(int index) override;

signals:
    // Notifies for both panels, so a change in either makes QML read both again.
    void progressChanged();

private:
    void onShow() override;
    [[nodiscard]] QList<SettingsEntry> buildItems() override;
    void loadCurrentPaths();

    QCoro::Task<> selectRomFolder();
    QCoro::Task<> removeRomFolder(QString path);
    QCoro::Task<> selectUserDataLocation();

    // Copies of the stored values, refreshed by `loadCurrentPaths`. `userDataPath` is empty until
    // a load succeeds.
    QStringList romFolders;
    QString userDataPath;
};

} // namespace lb
