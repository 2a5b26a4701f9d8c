#pragma once

#include "base/clock.h"
#include "models/game_model.h"
#include "models/system_model.h"
#include "ui/widgets/screen.h"

namespace lb {

/// Shows a game while it starts and runs, and closes itself a moment after it has ended. The session of
/// `GameLaunchManager` ends with it. Screens open it through `launchGameWithDialog`.
class GameLaunchDialog : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString gameName MEMBER gameName CONSTANT)
    Q_PROPERTY(QString wheel MEMBER wheel CONSTANT)
    Q_PROPERTY(QString systemLogo MEMBER systemLogo CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText NOTIFY statusTextChanged)
    /// Empty unless the game started without its saves from the cloud.
    Q_PROPERTY(QString savesNote MEMBER savesNote NOTIFY statusTextChanged)

public:
    GameLaunchDialog(const SystemModel& system, const GameModel& game);

signals:
    void statusTextChanged();

private:
    void onShow() override;
    void onLeave() override;
    void followPhase();

    QString gameName;
    QString wheel;
    QString systemLogo;
    QString statusText;
    QString savesNote;
    Timer closeTimer;
};

} // namespace lb
