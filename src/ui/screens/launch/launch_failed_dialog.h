#pragma once

#include "library/game_launch_result.h"
#include "models/game_model.h"
#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// Explains why a game did not start. Each way of showing it completes when it has been closed.
class LaunchFailedDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool unexpected MEMBER unexpected CONSTANT)
    Q_PROPERTY(QString headline MEMBER headline CONSTANT)
    Q_PROPERTY(QString reason MEMBER reason CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)

public:
    /// A start that failed for a reason that the launcher knows.
    static QCoro::Task<bool> showFailure(const GameModel& game, const GameLaunchResult& result);
    /// An error that nothing foresaw.
    static QCoro::Task<bool> showError(const GameModel& game, const QString& error);

private:
    LaunchFailedDialog() : Screen("LaunchFailedDialogView") {}

    void onShow() override;

    bool unexpected = false;
    QString headline;
    QString reason;
    QString details;
};

} // namespace lb
