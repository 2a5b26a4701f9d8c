#pragma once

#include "models/core_emulator_model.h"
#include "models/game_model.h"
#include "ui/screens/game_details/details_tab.h"
#include "ui/widgets/list_model.h"

#include <QCoroTask>

namespace lb {

/// One row of a game's emulator choice: the system's default, or an emulator.
struct EmulatorOption {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(bool isInstalled MEMBER isInstalled CONSTANT)
    Q_PROPERTY(bool hasAchievements MEMBER hasAchievements CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)

public:
    QString name;
    bool isDefault = false;
    bool isInstalled = true;
    bool hasAchievements = false;
    bool isActive = false;
};

/// The card's settings tab: the game's cloud switch, its play time, its deletion and its emulator.
class GameDetailsSettingsTab : public lb::DetailsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int selectedRow MEMBER selectedRow NOTIFY changed)
    Q_PROPERTY(bool hasCloudRow READ hasCloudRow NOTIFY changed)
    Q_PROPERTY(bool cloudSyncEnabled READ cloudSyncEnabled NOTIFY changed)
    Q_PROPERTY(bool isTogglingCloudSync MEMBER isTogglingCloudSync NOTIFY changed)
    Q_PROPERTY(bool isDeleting MEMBER isDeleting NOTIFY changed)
    /// Empty when the system has fewer than two emulators.
    Q_PROPERTY(QAbstractItemModel* emulatorOptions READ emulatorOptions CONSTANT)

public:
    /// A row keeps its number whether or not the cloud row is shown, so that signing in or out never puts
    /// the selection on another action. The emulators follow `SystemDefaultRow`.
    enum SettingRow { CloudRow, PlayTimeRow, DeleteRow, SystemDefaultRow };
    Q_ENUM(SettingRow)

    explicit GameDetailsSettingsTab(GameDetailsCardList& card)
        : DetailsTab("GameDetailsSettingsView", card) {}

    [[nodiscard]] bool takesDirections() const override { return true; }
    [[nodiscard]] bool claimsSelect() const override { return true; }
    void moveUp() override { select(selectedRow - 1); }
    void moveDown() override { select(selectedRow + 1); }
    void trigger() override;

    Q_INVOKABLE void tapRow(int row);
    Q_INVOKABLE void toggleCloudSync() { setCloudSync(!cloudSyncEnabled()); }
    Q_INVOKABLE void resetPlayTime();

signals:
    void changed();

private:
    void onShow() override;
    void startOver();
    void refresh();
    void select(int row);
    void loadEmulators();
    void setEmulatorOverride(const std::optional<CoreEmulatorModel>& emulator);
    QCoro::Task<> setCloudSync(bool enabled);
    QCoro::Task<> confirmDeleteGame();

    [[nodiscard]] static bool hasCloudRow();
    [[nodiscard]] bool cloudSyncEnabled() const;
    [[nodiscard]] QAbstractItemModel* emulatorOptions() { return &options; }

    QList<CoreEmulatorModel> emulators;
    ListModel<EmulatorOption> options;
    int selectedRow = CloudRow;
    bool isTogglingCloudSync = false;
    bool isDeleting = false;
};

} // namespace lb
