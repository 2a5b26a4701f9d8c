/*
 * Takes a game session through launching, playing, syncing and closed, and back to no phase.
 * `beginSession` opens it, `launch` starts the game, and a poll, the game service or the user ends
 * play; the closing steps are then called from outside. The game and its dialog can end in either
 * order, so many calls first check the phase. `launch` and `poll` also compare the session number
 * after waiting, so that a late result cannot touch a newer session.
 */
#include "library/game_launch_manager.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "base/next_signal.h"
#include "input/gamepad_navigation_manager.h"
#include "library/game_service.h"
#include "platform/operating_system.h"

namespace lb {
namespace {

using enum GameLaunchPhase;

// Waited out before each launch, even with nothing to prepare.
constexpr Milliseconds kLaunchDelay = 2s;
// Counted from the end of `kLaunchDelay`, so a preparation gets about 10 s in all.
constexpr Milliseconds kPreparationLimit = 8s;
constexpr Milliseconds kPollDelay = 2s;
constexpr Milliseconds kPollInterval = 2s;

QString phaseText(std::optional<GameLaunchPhase> phase) {
    constexpr std::array kNames{"launching", "playing", "syncing", "closed"};
    // The value is the index, so the names must stand in the order of the enum.
    return phase ? QString("GameLaunchPhase.") + kNames[static_cast<size_t>(*phase)] : "none";
}

/// Gives whether the preparation has finished.
QCoro::Task<bool> waitToLaunch(GameLaunchManager::Preparation prepare, GameModel game) {
    std::optional<QCoro::Task<>> preparing;
    if (prepare)
        preparing = prepare(game);
    // The preparation is already under way during this delay. One that takes 1 s adds nothing, one
    // that takes 5 s puts the launch off to about 5 s, and one that hangs is given up after about
    // 10 s.
    co_await Clock::delay(kLaunchDelay);
    for (const Milliseconds end = Clock::now() + kPreparationLimit;
         preparing && !preparing->isReady() && Clock::now() < end;)
        co_await Clock::delay(50ms);
    co_return !preparing || preparing->isReady();
}

} // namespace

GameLaunchManager::GameLaunchManager() {
    connect(&GameService::instance(), &GameService::sessionClosed, this, &GameLaunchManager::onPlayClosed);
}

void GameLaunchManager::enter(std::optional<GameLaunchPhase> phase) {
    // Each change of phase ends the polling, so no timer of an earlier phase is left behind.
    pollTimer.stop();
    currentPhase = phase;
    notifyListeners();
}

bool GameLaunchManager::isIdle() const {
    return !currentPhase && !GameService::instance().isSessionActive();
}

// Checks again after each wait, as another session may have begun by then. The guard comes first
// because this object may be gone.
QCoro::Task<> GameLaunchManager::untilIdle() {
    const QPointer guard(this);
    while (guard && !isIdle()) {
        // A game can run on without its dialog.
        if (currentPhase)
            co_await nextSignal(this, &GameLaunchManager::sessionEnded);
        else
            co_await nextSignal(&GameService::instance(), &GameService::sessionClosed);
    }
}

void GameLaunchManager::beginSession() {
    // From here on an earlier `launch` or `poll` that is still waiting drops its result.
    ++sessionNumber;
    unprepared = false;
    // A session that replaces another finds the sounds off and the music paused, and must not remember that.
    if (!currentPhase) {
        sfxWasEnabled = SfxService::instance().isEnabled();
        SfxService::instance().setEnabled(false);
        emit sessionBegan();
    }
    enter(launching);
    LoggerService::i("[GameLaunchManager] Session started — SFX disabled, music paused.");
}

QCoro::Task<GameLaunchResult> GameLaunchManager::launch(QPointer<QObject> caller, SystemModel system,
                                                        GameModel game) {
    const QPointer alive(this);
    // Taken at the start, so `beginSession` has to come before this call.
    const int number = sessionNumber;
    GameLaunchResult result;
    const bool prepared = !caller || co_await waitToLaunch(prepare, game);
    // The wait may have outlived the dialog. That alone does not change the session number, so the
    // caller is checked as well.
    if (alive && number == sessionNumber && caller) {
        if (!prepared) {
            LoggerService::w("[GameLaunchManager] " + game.romname + " starts before its saves were synced.");
            unprepared = true;
            notifyListeners();
        }
        result = co_await GameService::instance().launchGame(caller, system, game);
    }
    // The user may have closed the dialog and picked another game; the session is then that one's.
    if (!alive || number != sessionNumber)
        co_return result;

    if (result.success) {
        onGameStarted(GameService::instance().sessionProcessName());
    } else {
        // A failed launch has no play to wait for, so the session ends at once and the input goes
        // back. If the dialog has already ended it, this call does nothing.
        onDialogDisposed();
        GamepadNavigationManager::reactivate();
    }
    co_return result;
}

void GameLaunchManager::onGameStarted(const QString& processName) {
    // Without a dialog the phase is gone, and the game runs on unpolled.
    if (currentPhase != launching)
        return;
    enter(playing);
    // The process gets 2 s to appear before the polling starts; a check that came too early would
    // take it for closed.
    pollTimer.once(kPollDelay, [this, processName] {
        pollTimer.every(kPollInterval, [this, processName] { poll(processName); });
    });
    LoggerService::i("[GameLaunchManager] Game started — monitoring active.");
}

// Takes the name by value, because the coroutine outlives the timer call that started it.
QCoro::Task<> GameLaunchManager::poll(QString processName) {
    const QPointer alive(this);
    const int number = sessionNumber;
    // Stays false when the check throws, so a failed check counts as the end of the game.
    bool running = false;
    try {
        running = co_await GameService::instance().isEmulatorRunning(processName);
    } catch (const std::exception& error) {
        LoggerService::e("[GameLaunchManager] Desktop polling error (" + osName(hostOs()) +
                         "): " + errorText(error));
    }
    if (alive && number == sessionNumber && !running)
        triggerClose();
}

void GameLaunchManager::onPlayClosed() {
    // With the dialog gone, nothing else would give back the input that the launch took.
    if (!currentPhase)
        GamepadNavigationManager::reactivate();
    triggerClose();
}

void GameLaunchManager::triggerClose() {
    // A poll and the game service can both report the same end; the first moves the phase on and
    // the second stops here.
    if (currentPhase != playing)
        return;
    LoggerService::i("[GameLaunchManager] Close triggered — entering syncing phase.");
    enter(syncing);
}

void GameLaunchManager::userDismiss() {
    if (currentPhase != playing) {
        LoggerService::d("[GameLaunchManager] Dismissal ignored in phase " + phaseText(currentPhase) + ".");
        return;
    }
    LoggerService::i("[GameLaunchManager] User dismissed dialog.");
    triggerClose();
}

void GameLaunchManager::completeClose() {
    if (!currentPhase)
        return;
    enter(closed);
    GamepadNavigationManager::reactivate();
    LoggerService::i("[GameLaunchManager] Close complete.");
}

void GameLaunchManager::onDialogDisposed() {
    // Makes a second call harmless, such as one from `launch` after the dialog has gone.
    if (!currentPhase)
        return;
    // A closed session ends here in the ordinary way; only an earlier phase was cut short.
    if (currentPhase != GameLaunchPhase::closed)
        LoggerService::w("[GameLaunchManager] Dialog disposed before session ended — forcing cleanup.");
    emit sessionEnded();
    // Goes back to the remembered setting, so sounds that were off before the session stay off.
    SfxService::instance().setEnabled(sfxWasEnabled);
    enter(std::nullopt);
    LoggerService::i("[GameLaunchManager] Session finalized — music resumed, SFX re-enabled.");
}

} // namespace lb
