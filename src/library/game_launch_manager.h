#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "base/clock.h"
#include "library/game_launch_result.h"
#include "models/game_model.h"
#include "models/system_model.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

namespace lb {

enum class GameLaunchPhase { launching, playing, syncing, closed };

/// One go at a game as the user sees it: sounds and music stop, the emulator is started and watched,
/// and everything returns afterwards. Notifies on every change of phase. Needs `GameService`.
///
/// The launch dialog drives it: `beginSession`, show the dialog, `launch`. In `syncing` it calls
/// `GameService::endGameSession` and `completeClose`; whenever it goes away, `onDialogDisposed`.
class GameLaunchManager : public ChangeNotifier, public AppWide<GameLaunchManager> {
    Q_OBJECT

public:
    GameLaunchManager();

    /// None while there is no session.
    [[nodiscard]] std::optional<GameLaunchPhase> phase() const { return currentPhase; }

    /// Work that a game should not start without, such as fetching its saves. It runs during the dialog's
    /// 2 s and holds the game up for at most 8 s more. It must not throw.
    using Preparation = std::function<QCoro::Task<>(const GameModel&)>;
    void setPreparation(Preparation preparation) { prepare = std::move(preparation); }
    /// Whether this session's game was started before its preparation had finished.
    [[nodiscard]] bool startedUnprepared() const { return unprepared; }

    /// Whether no game is being started, played or closed.
    [[nodiscard]] bool isIdle() const;
    /// A dialog that comes unasked waits for this: it would take the pad from the game, and the player's
    /// next press would answer it.
    [[nodiscard]] QCoro::Task<> untilIdle();

    void beginSession();

    /// Leaves the dialog 2 s to be seen, then starts the game and watches it. When no game starts, for
    /// whatever reason, the session is over and music, sounds and input are back before this completes.
    [[nodiscard]] QCoro::Task<GameLaunchResult> launch(QPointer<QObject> caller, SystemModel system,
                                                       GameModel game);

    /// An empty name stands for RetroArch.
    void onGameStarted(const QString& processName);

    /// Stops watching a running game, which runs on. Ignored in any other phase.
    void userDismiss();

    void completeClose();

    /// Ends the session, in whichever phase it is.
    void onDialogDisposed();

signals:
    /// The music pauses and resumes on these. Each session has one of each.
    void sessionBegan();
    void sessionEnded();

private:
    void enter(std::optional<GameLaunchPhase> phase);
    QCoro::Task<> poll(QString processName);
    void onPlayClosed();
    void triggerClose();

    std::optional<GameLaunchPhase> currentPhase;
    /// Tells this session from later ones.
    int sessionNumber = 0;
    bool sfxWasEnabled = true;
    bool unprepared = false;
    Timer pollTimer;
    Preparation prepare;
};

} // namespace lb
