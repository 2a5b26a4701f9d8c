/*
 * Collects the user's decision and deletes nothing itself. Select closes the dialog with true and
 * back closes it without a result, while the choice to stop syncing is kept apart and read through
 * disablesSync().
 */
#pragma once

#include "ui/screens/cloud/online_save.h"
#include "ui/widgets/screen.h"

namespace lb {

/// Asks whether to delete a cloud file, and offers to stop syncing its game.
class DeleteCloudSaveDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString fileDetail MEMBER fileDetail CONSTANT)
    Q_PROPERTY(bool alsoDisable MEMBER alsoDisable NOTIFY changed)

public:
    // Takes only the two texts from the save, so the dialog does not depend on it afterwards.
    explicit DeleteCloudSaveDialog(const OnlineSave& save)
        : Screen("DeleteCloudSaveView"), fileName(save.name), fileDetail(save.detail) {}

    [[nodiscard]] bool disablesSync() const { return alsoDisable; }

signals:
    void changed();

private:
    void onShow() override {
        takeInput("delete_cloud_save_dialog",
                  {.onSelect = [this] { close(true); }, .onBack = [this] { close(); }});
    }

    QString fileName;
    QString fileDetail;
    bool alsoDisable = false;
};

} // namespace lb
