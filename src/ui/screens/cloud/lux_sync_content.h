#pragma once

#include "ui/screens/cloud/online_save.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"
#include "ui/widgets/sign_in_lifetime.h"

#include <QCoroTask>

namespace lb {

/// What the profile card shows.
struct CloudProfile {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString greeting MEMBER greeting CONSTANT)
    Q_PROPERTY(QString planBadge MEMBER planBadge CONSTANT)
    Q_PROPERTY(bool hasQuota MEMBER hasQuota CONSTANT)
    Q_PROPERTY(QString used MEMBER used CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(double percent MEMBER percent CONSTANT)

public:
    QString greeting;
    QString planBadge;
    bool hasQuota = false;
    QString used;
    QString total;
    /// Above 100 when more is stored than the plan allows.
    double percent = 0;
};

/// The signed-in account: its profile, plan and quota beside its online saves.
class LuxSyncContent : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::CloudProfile profile READ profile NOTIFY changed)
    Q_PROPERTY(bool loadingProfile MEMBER loadingProfile NOTIFY changed)
    /// Empty unless a sign-in lasts only until the program closes.
    Q_PROPERTY(QString lifetimeNote MEMBER lifetimeNote CONSTANT)
    Q_PROPERTY(bool profileFailed MEMBER profileFailed NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* saves READ saves CONSTANT)
    Q_PROPERTY(bool loadingSaves READ isLoadingSaves NOTIFY changed)
    Q_PROPERTY(bool refreshing MEMBER refreshing NOTIFY changed)
    Q_PROPERTY(bool justRefreshed READ justRefreshed NOTIFY changed)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex NOTIFY selectionChanged)
    /// Whether the selection last moved because a direction is held.
    Q_PROPERTY(bool repeating MEMBER repeating NOTIFY repeatingChanged)

public:
    LuxSyncContent() : Screen("LuxSyncContentView") {}

    [[nodiscard]] CloudProfile profile() const;
    [[nodiscard]] QAbstractItemModel* saves() { return &rows; }
    [[nodiscard]] bool isLoadingSaves() const;
    [[nodiscard]] bool justRefreshed() const { return doneMark.isActive(); }

    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void retryProfile() { loadAccount(); }
    Q_INVOKABLE void refresh() { refreshOnlineFiles(); }
    Q_INVOKABLE void logout();
    /// Both ask in a dialog first.
    Q_INVOKABLE void deleteSave(int index);
    Q_INVOKABLE void managePlan() { runPlanChooser(); }

signals:
    void changed();
    void selectionChanged();
    void repeatingChanged();

private:
    void onShow() override;
    void takeSavesInput();
    void moveSelection(int step, bool repeated);
    void followProvider();

    QCoro::Task<> loadAccount();
    /// Both give false when a request failed or the screen has left.
    QCoro::Task<bool> reload();
    QCoro::Task<bool> reloadStorage();
    QCoro::Task<> refreshOnlineFiles();

    // What follows a dialog is in lux_sync_content_dialogs.cpp.
    QCoro::Task<> runDeletion(LuxSyncFile file);
    QCoro::Task<> runPlanChooser();
    QCoro::Task<> changePlan(QString plan);
    QCoro::Task<> cancelSubscription();

    ListModel<OnlineSave> rows;
    int selectedIndex = 0;
    bool repeating = false;
    bool loadingProfile = false;
    QString lifetimeNote = signInLifetimeNote();
    bool profileFailed = false;
    bool refreshing = false;
    /// From the opening of a dialog until the last one that follows from it has closed.
    bool inDialog = false;
    Timer doneMark;
    /// From the start of a refresh; a failed one must not be hammered either.
    Timer refreshPause;
    Timer deletionDebounce;
};

} // namespace lb
